/*
 * Maps each event kind to one service or engine report, reading value or key only for the kinds
 * that carry them.
 */
#include "platform/replay/InputEvent.h"

#include "platform/core/Engine.h"
#include "platform/input/Keys.h"
#include "platform/input/Screen.h"
#include "platform/input/TapRouter.h"

namespace qb {

void applyInput(Engine& engine, const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::PointerDown: engine.service<TapRouter>().press(e.value); break;
        case K::PointerMove: engine.service<TapRouter>().move(e.value); break;
        // The event carries no position, so the last press or move is the latest one the router
        // was given.
        case K::PointerUp: engine.service<TapRouter>().release(); break;
        case K::KeyDown: engine.service<Keys>().press(e.key); break;
        case K::KeyUp: engine.service<Keys>().release(e.key); break;
        case K::Stick: engine.service<Keys>().setStick(e.value); break;
        case K::Pause: engine.reportApplicationPause(true); break;
        case K::Resume: engine.reportApplicationPause(false); break;
        case K::ScreenSize: {
            Screen& screen = engine.service<Screen>();
            // Sizes travel as floats, which hold whole numbers exactly up to 16777216, so casting
            // back loses nothing in that range.
            screen.setSize(int(e.value.x), int(e.value.y));
            screen.setSafeArea({});
            break;
        }
    }
}

}  // namespace qb
