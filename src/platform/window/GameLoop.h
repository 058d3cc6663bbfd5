#pragma once
// The desktop frame loop: events, one engine frame of the real time that passed (measured
// with SDL's performance counter), the swap (paced by vsync), until the window closes.
// While the window is minimised or in the background it runs no frames and waits for
// events, and the first frame after the return does not count the time away.
//
// Recipe: return qb::runGameLoop(engine, window);   // after window.attach(engine) and the boot load
//
// Limits: without vsync frames are capped near 120 per second, with it near 250 (a swap that
// does not wait, as on a virtual display, must not spin a core).
namespace qb {

class Engine;
class GameWindow;

int runGameLoop(Engine& engine, GameWindow& window);

}  // namespace qb
