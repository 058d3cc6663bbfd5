#pragma once
// One thing the player did, as the engine hears it between two frames: the primary pointer
// (before tap routing), a key or gamepad button, the left stick, the app leaving or coming
// back, the screen changing size. The window turns the system's events into these and a replay
// gives the same ones back, so both go through applyInput() and nothing else.
//
// Recipe:
//   qb::InputEvent e = qb::InputEvent::pointerDown({120, 300});
//   qb::applyInput(engine, e);            // what the window does with it
//
// Limits: positions are screen pixels, origin bottom left; key names are SDL's ("W", "Up").
#include <string>

#include <glm/glm.hpp>

namespace qb {

class Engine;

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Stick, Pause, Resume, ScreenSize };
    Kind kind = Kind::PointerUp;
    glm::vec2 value{0.0f};   // pointer: pixels; stick: -1..1 each, y up; screen size: w, h
    std::string key;         // KeyDown, KeyUp

    static InputEvent pointerDown(glm::vec2 p) { return {Kind::PointerDown, p, {}}; }
    static InputEvent pointerMove(glm::vec2 p) { return {Kind::PointerMove, p, {}}; }
    static InputEvent pointerUp() { return {Kind::PointerUp, {}, {}}; }
    static InputEvent keyDown(std::string k) { return {Kind::KeyDown, {}, std::move(k)}; }
    static InputEvent keyUp(std::string k) { return {Kind::KeyUp, {}, std::move(k)}; }
    static InputEvent stick(glm::vec2 v) { return {Kind::Stick, v, {}}; }
    static InputEvent pause() { return {Kind::Pause, {}, {}}; }
    static InputEvent resume() { return {Kind::Resume, {}, {}}; }
    static InputEvent screenSize(int w, int h) { return {Kind::ScreenSize, {float(w), float(h)}, {}}; }
    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// Hands the event to the engine: the pointer through the tap router, keys and the stick to
// qb::Keys, pause and resume to every behaviour, the size to qb::Screen (whole screen safe).
void applyInput(Engine& engine, const InputEvent& e);

}  // namespace qb
