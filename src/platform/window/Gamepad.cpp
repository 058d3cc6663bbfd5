/*
 * Turns SDL game controller events into named button changes and a stick position, handed to the
 * two callbacks that come with each event. The pad in use is held in pad_ and its instance id in
 * id_; axis, button and removal events are matched against that id, so those of other pads are
 * consumed without effect. Removal frees the place for the next pad that arrives.
 */
#include "platform/window/Gamepad.h"

#include <algorithm>

#include <SDL.h>

namespace qb {
namespace {

const char* buttonName(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "PadA";
        case SDL_CONTROLLER_BUTTON_B: return "PadB";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "PadUp";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "PadDown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "PadLeft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "PadRight";
        case SDL_CONTROLLER_BUTTON_START: return "PadStart";
        default: return nullptr;
    }
}

}  // namespace

// Pads already plugged in arrive as "added" events too.
Gamepad::Gamepad() : started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

Gamepad::~Gamepad() {
    if (pad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
    // Only a successful start is paired with a quit, as SDL counts them; the pad is closed first,
    // while the subsystem still runs.
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepad::handle(const SDL_Event& e, const Button& button, const Stick& stick) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (!pad_) {
                pad_ = SDL_GameControllerOpen(e.cdevice.which);
                // An "added" event carries a device index, the later events an instance id, so the
                // id has to be looked up here.
                if (pad_) id_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(pad_)));
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (e.cdevice.which != id_ || !pad_) return true;
            SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
            pad_ = nullptr;
            id_ = -1;
            // Releases every name buttonName() can give, held or not; a button added there must be
            // added here, or it could stay down.
            for (const char* b : {"PadA", "PadB", "PadUp", "PadDown", "PadLeft", "PadRight", "PadStart"}) button(b, false);
            if (stick_ != glm::vec2(0.0f)) stick(stick_ = glm::vec2(0.0f));
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.which != id_) return true;
            // The raw range is uneven: -32768 / 32767 falls just below -1 and is clamped.
            const float v = std::max(-1.0f, float(e.caxis.value) / 32767.0f);
            glm::vec2 next = stick_;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) next.x = v;
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) next.y = -v;   // SDL's y grows downward
            if (next != stick_) stick(stick_ = next);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.which != id_) return true;
            if (const char* name = buttonName(e.cbutton.button)) button(name, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        default: return false;
    }
}

}  // namespace qb
