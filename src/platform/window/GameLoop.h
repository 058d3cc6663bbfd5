#pragma once
// The desktop frame loop: events, one engine frame of the real time that passed (measured
// with SDL's performance counter), the swap (paced by vsync), until the window closes.
// While the window is paused (out of focus, minimised, in the background) it runs no engine
// frames at all, so game time stands still; a visible paused window is redrawn a few times a
// second with its "Paused" sheet, a minimised one only waits for events. The first frame after
// the return does not count the time away.
//
// Recipe: return qb::runGameLoop(engine, window);   // after window.attach(engine) and the boot load
//
// Every frame goes through playFrame(), which also writes the frame's length to the window's
// replay recorder, so a replay runs the very same frames.
//
// Limits: without vsync frames are capped near 120 per second, with it near 250 (a swap that
// does not wait, as on a virtual display, must not spin a core).
#include "platform/core/GameTime.h"

namespace qb {

class Engine;
class GameWindow;

int runGameLoop(Engine& engine, GameWindow& window);
// One frame of `ticks` real time: recorded, run, shown.
void playFrame(Engine& engine, GameWindow& window, Ticks ticks);

}  // namespace qb
