#pragma once
// The gamepad that plays: the first one plugged in (SDL's game controller API, so any pad SDL
// knows has the same buttons), taken when it arrives and let go when it is pulled out.
//
// Recipe (the window does this with every SDL event):
//   gamepad.handle(event, [&](const std::string& button, bool down) { ... },
//                         [&](glm::vec2 stick) { ... });
//
// Buttons: A, B, the d-pad and Start as "PadA", "PadB", "PadUp", "PadDown", "PadLeft",
// "PadRight", "PadStart". The stick: the left one, x and y in -1..1 with y up, reported when
// it changes. A pad pulled out releases what it held and puts the stick back to rest.
//
// Limits: one pad at a time; a second one plugged in is ignored until the first goes.
#include <functional>
#include <string>

#include <glm/glm.hpp>

union SDL_Event;

namespace qb {

class Gamepad {
public:
    using Button = std::function<void(const std::string& name, bool down)>;
    using Stick = std::function<void(glm::vec2 stick)>;

    Gamepad();   // starts SDL's game controller subsystem
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // True when the event was a gamepad's.
    bool handle(const SDL_Event& e, const Button& button, const Stick& stick);
    glm::vec2 stick() const { return stick_; }
    bool isConnected() const { return pad_ != nullptr; }

private:
    void* pad_ = nullptr;    // SDL_GameController
    int id_ = -1;            // its joystick instance id
    glm::vec2 stick_{0.0f};
    bool started_ = false;
};

}  // namespace qb
