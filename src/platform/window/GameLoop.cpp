#include "platform/window/GameLoop.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/window/GameWindow.h"

namespace qb {

int runGameLoop(Engine& engine, GameWindow& window) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // A swap interval set is no promise that the swap waits (virtual displays do not), so
    // frames are also held to at least 4 ms: no spinning, and no display is faster than 250 Hz.
    const double shortest = SDL_GL_GetSwapInterval() != 0 ? 1.0 / 250 : 1.0 / 120;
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
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < shortest) SDL_Delay(static_cast<Uint32>((shortest - spent) * 1000.0));
    }
    return 0;
}

}  // namespace qb
