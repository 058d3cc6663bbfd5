#include "platform/window/GameLoop.h"

#include <cmath>

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/window/GameWindow.h"

namespace qb {

void playFrame(Engine& engine, GameWindow& window, Ticks ticks) {
    if (ReplayRecorder* r = window.recorder()) r->frame(ticks);
    engine.advanceFrame(ticks);
    window.overlay().tick(ticksToSeconds(ticks));
    window.present();
}

int runGameLoop(Engine& engine, GameWindow& window) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // A swap interval set is no promise that the swap waits (virtual displays do not), so
    // frames are also held to at least 4 ms: no spinning, and no display is faster than 250 Hz.
    const double shortest = SDL_GL_GetSwapInterval() != 0 ? 1.0 / 250 : 1.0 / 120;
    while (window.pumpEvents()) {
        if (window.isPaused()) {
            if (!window.isSuspended()) {
                window.redrawStill();
                window.present();
            }
            SDL_WaitEventTimeout(nullptr, 100);
            window.overlay().tick(0.1);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds = static_cast<double>(now - last) / frequency;
        last = now;
        playFrame(engine, window, static_cast<Ticks>(std::llround(seconds * static_cast<double>(kTicksPerSecond))));
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < shortest) SDL_Delay(static_cast<Uint32>((shortest - spent) * 1000.0));
    }
    return 0;
}

}  // namespace qb
