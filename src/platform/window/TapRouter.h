#pragma once
// Taps on buttons, kept away from the game's pointer. The window reports the primary
// pointer here instead of to qb::Pointer; a press that lands on a button (see UILayout.h for
// which one) is the button's: the button looks pressed while the pointer stays on it, and a
// release on it invokes it in the next frame's input phase. The game's pointer never hears of
// that touch at all. Every other press goes on to qb::Pointer unchanged.
//
// Recipe (the window does this):
//   auto& taps = engine.service<qb::TapRouter>();
//   taps.press({x, y}); taps.move({x, y}); taps.release();   // pixels, origin bottom left
//
// Limits: one pointer; a press that began on a button and slides off it does nothing (and
// does not start steering); a button destroyed or disabled while held is simply let go.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/ui/UI.h"

namespace qb {

class Button;

class TapRouter : public EngineSystem {
public:
    explicit TapRouter(Engine& e) : engine_(e) {}
    // Before the pointer is sampled, so a button's action runs ahead of the frame calls.
    int systemOrder() const override { return -200; }

    void press(glm::vec2 pixel);
    void move(glm::vec2 pixel);
    void release();
    void sampleInput() override;

    // The button the pointer went down on and still holds, if any.
    Button* heldButton() const { return held_.get(); }

private:
    bool isOver(const Button& b, glm::vec2 pixel) const;

    Engine& engine_;
    Handle<Button> held_;
    bool over_ = false;
    bool toPointer_ = false;   // the current touch belongs to the game
    std::vector<Handle<Button>> taps_;
};

}  // namespace qb
