#include "platform/window/GameLoop.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/window/GameWindow.h"

namespace qb {

int runGameLoop(Engine& engine, GameWindow& window) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    const bool paced = SDL_GL_GetSwapInterval() != 0;
    while (window.pumpEvents()) {
        if (window.isSuspended()) {
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds = static_cast<double>(now - last) / frequency;
        last = now;
        engine.frame(seconds);
        window.present();
        if (!paced) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            if (spent < 1.0 / 120) SDL_Delay(static_cast<Uint32>((1.0 / 120 - spent) * 1000.0));
        }
    }
    return 0;
}

}  // namespace qb
