#pragma once
// Taps on buttons and panels, kept away from the game's pointer. The window (and the scripted
// driver's `tap`) reports the primary pointer here instead of to qb::Pointer; where a press
// lands decides whose touch it is (see tapTargetAt):
//   - on a button: the button looks pressed while the pointer stays on it, and a release on it
//     invokes it in the next frame's input phase;
//   - inside a shown panel (qb::UIPanel), on nothing of it that is a button: the panel keeps
//     the touch, and nothing at all happens (controls beneath it, steering);
//   - elsewhere: the touch goes on to qb::Pointer unchanged, and steers.
// The game's pointer never hears of a touch that is not its own.
//
// Recipe (the window does this):
//   auto& taps = engine.service<qb::TapRouter>();
//   taps.press({x, y}); taps.move({x, y}); taps.release();   // pixels, origin bottom left
//
// Limits: one pointer; a press that began on a button and slides off it does nothing (and
// does not start steering); a button destroyed or disabled while held is simply let go. Whose
// a touch is, is decided once, where it went down.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"

namespace qb {

class Button;

// Where a press at `pixel` goes, from the topmost element under it down (a modal panel counts
// as under every point):
//   - a shown button, or an image not fully clear that lies within a button: that button;
//   - an object marked qb::UIPanel: nobody (the panel swallows the touch);
//   - an image not fully clear outside any button: nobody's button; it steers unless a shown
//     panel beneath holds the point;
//   - texts and clear images let the press through to what is beneath.
// Nothing hit: it steers.
struct TapTarget {
    Button* button = nullptr;   // the button the press is on, if any
    bool steers = false;        // the press goes to the game's pointer
};
TapTarget tapTargetAt(const std::vector<UIElement>& elements, glm::vec2 pixel);

class TapRouter : public EngineSystem {
public:
    explicit TapRouter(Engine& e) : engine_(e) {}
    // Before the pointer is sampled, so a button's action runs ahead of the frame calls.
    SystemOrder systemOrder() const override { return SystemOrder::TapRouter; }

    void press(glm::vec2 pixel);
    void move(glm::vec2 pixel);
    void release();
    void sampleInput() override;

    // The button the pointer went down on and still holds, if any.
    Button* heldButton() const { return held_.get(); }

private:
    enum class Owner { None, Button, Game, Panel };   // whose the current touch is
    bool isOver(const Button& b, glm::vec2 pixel) const;

    Engine& engine_;
    Handle<Button> held_;
    bool over_ = false;
    Owner owner_ = Owner::None;
    std::vector<Handle<Button>> taps_;
};

}  // namespace qb
