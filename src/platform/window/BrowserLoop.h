#pragma once
// The browser's frame loop: the page's animation frames drive the game, one engine frame of
// the real time that passed per frame the browser asks for (the desktop's runGameLoop cannot
// block a browser tab). While the window is paused (the tab hidden, the phone locked) no engine
// frame runs, so game time stands still, and the first frame after the return does not count
// the time away. `afterFrame` runs after every frame the browser asks for, paused or not (the
// store's write-through, the page's safe area).
//
// Recipe (the browser's main(); it returns while the game goes on):
//   qb::runBrowserLoop(engine, *window, [&] { storage.flushIfChanged(); });
//
// Limits: only in the browser build; the engine and the window must outlive the page (they are
// never destroyed: a page simply ends).
#include <functional>

namespace qb {

class Engine;
class GameWindow;

void runBrowserLoop(Engine& engine, GameWindow& window, std::function<void()> afterFrame);

}  // namespace qb
