#pragma once
// Buttons without a pointer: a focus that Tab or the gamepad's d-pad moves between the buttons
// on screen, and keys that press the focused button or the way back.
//
//   Tab, PadDown, PadRight      focus the next button (Shift+Tab, PadUp, PadLeft: the one before)
//   Return, Space, PadA         press the focused button (with none focused: focus the first)
//   Escape, PadB                press the first of the back controls that is on screen
//
// A button can take the focus when a tap on its centre would reach it (see TapRouter.h: it is
// shown, active and enabled, nothing covers it and no open panel keeps the tap). Buttons are
// visited in reading order: top row first, left to right. The focus shows only after a focus key was used, and is dropped when its
// button can no longer be tapped. Presses are made in the input phase, before the frame calls,
// as taps are (see TapRouter.h).
//
// Recipe:
//   engine.service<qb::ButtonFocus>().setBackControls({"Cancel", "Back"});   // the game's
//   if (qb::Button* b = engine.service<qb::ButtonFocus>().focused()) drawHighlight(b);
//
// Limits: one focus; no spatial (left/right/up/down) search, only the reading order.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/ui/UI.h"

namespace qb {

class ButtonFocus : public EngineSystem {
public:
    explicit ButtonFocus(Engine& e) : engine_(e) {}
    // After the keys are sampled, before the pointer.
    SystemOrder systemOrder() const override { return SystemOrder::ButtonFocus; }
    void sampleInput() override;

    // Control names that Escape / B press, the first one on screen wins.
    void setBackControls(std::vector<std::string> controls) { back_ = std::move(controls); }
    // The focused button, or nullptr (none yet, or it went away).
    Button* focused() const { return focused_.get(); }
    // Drops the focus (its frame goes with it) until a focus key is used again.
    void clear() { focused_ = nullptr; }
    // The buttons that can take the focus now, in reading order.
    std::vector<Button*> focusable() const;

private:
    void move(int step);

    Engine& engine_;
    std::vector<std::string> back_;
    Handle<Button> focused_;
};

}  // namespace qb
