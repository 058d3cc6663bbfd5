/*
 * Each press is claimed either by the button under it or by the game's pointer, and held_, over_
 * and toPointer_ carry that choice through move to release. A release over the held button only
 * queues it in taps_. sampleInput later presses the queued buttons that still exist and are
 * active.
 */
#include "platform/window/TapRouter.h"

#include "platform/input/Pointer.h"
#include "platform/input/Screen.h"
#include "platform/render/UILayout.h"
#include "platform/ui/UI.h"

namespace qb {

void TapRouter::press(glm::vec2 pixel) {
    const Screen& screen = engine_.service<Screen>();
    Button* b = buttonAt(layoutUI(engine_, screen.width(), screen.height()), pixel);
    if (Button* old = held_.get()) old->pressedLook = false;
    held_ = b;
    over_ = b != nullptr;
    toPointer_ = b == nullptr;
    if (b) b->pressedLook = true;
    else engine_.service<Pointer>().press(pixel);
}

void TapRouter::move(glm::vec2 pixel) {
    if (Button* b = held_.get()) {
        over_ = isOver(*b, pixel);
        b->pressedLook = over_;
        return;
    }
    // Moves without a press keep the pointer's position current (a mouse hovering).
    if (toPointer_ || !engine_.service<Pointer>().isRawDown()) engine_.service<Pointer>().move(pixel);
}

void TapRouter::release() {
    if (Button* b = held_.get()) {
        b->pressedLook = false;
        if (over_) taps_.push_back(b);
    } else if (toPointer_) {
        engine_.service<Pointer>().release();
    }
    held_ = nullptr;
    over_ = false;
    toPointer_ = false;
}

void TapRouter::sampleInput() {
    std::vector<Handle<Button>> due;
    // Emptying taps_ before the loop means a tap queued by a button's own action waits for the
    // next sampleInput instead of changing the vector being walked.
    due.swap(taps_);
    for (const Handle<Button>& h : due)
        if (Button* b = h.get(); b && b->isActiveAndEnabled()) b->press();
}

bool TapRouter::isOver(const Button& b, glm::vec2 pixel) const {
    const Screen& screen = engine_.service<Screen>();
    const glm::vec4 r = uiRectOf(b.gameObject(), screen.width(), screen.height());
    return pixel.x >= r.x && pixel.y >= r.y && pixel.x <= r.x + r.z && pixel.y <= r.y + r.w;
}

}  // namespace qb
