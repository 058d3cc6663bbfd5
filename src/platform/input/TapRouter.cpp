/*
 * Gives each touch an owner when it goes down and keeps to it until release. tapTargetAt picks the
 * target from the laid-out elements, press records it in held_ and owner_, and move and release
 * act on those two. A finished tap waits in taps_ until sampleInput invokes it.
 */
#include "platform/input/TapRouter.h"

#include "platform/input/Pointer.h"
#include "platform/input/Screen.h"
#include "platform/ui/UI.h"

namespace qb {
namespace {

// A rectangle with no area (a panel folded away to no height) holds no point and stops nothing.
bool hasArea(const glm::vec4& r) { return r.z > 0.0f && r.w > 0.0f; }
bool contains(const glm::vec4& r, glm::vec2 p) {
    return hasArea(r) && p.x >= r.x && p.y >= r.y && p.x <= r.x + r.z && p.y <= r.y + r.w;
}

bool isPanel(const UIElement& e) { return e.object->get<UIPanel>() != nullptr; }

}  // namespace

TapTarget tapTargetAt(const std::vector<UIElement>& elements, glm::vec2 pixel) {
    // Later elements lie on top, hence the walk from the back.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        // Tested before the point is, so a modal panel stops presses outside its rectangle too.
        // Elements above it were visited earlier and still get theirs.
        if (const UIPanel* panel = it->object->get<UIPanel>(); panel && panel->modal && hasArea(it->rect)) return {};
        if (!contains(it->rect, pixel)) continue;
        if (isPanel(*it)) return {};
        const bool opaque = it->image && it->image->color.a >= 0.01f;
        // A button's own element catches the press even when its image is clear or absent.
        if (!it->ownButton && !opaque) continue;
        if (it->button) return {it->button, false};
        // A picture over the scene: the game's, unless a panel lies beneath it.
        for (auto below = std::next(it); below != elements.rend(); ++below)
            if (isPanel(*below) && contains(below->rect, pixel)) return {};
        return {nullptr, true};
    }
    return {nullptr, true};
}

void TapRouter::press(glm::vec2 pixel) {
    const Screen& screen = engine_.service<Screen>();
    const TapTarget target = tapTargetAt(layoutUI(engine_, screen.width(), screen.height()), pixel);
    // A second press without a release in between takes over; the earlier button loses its pressed
    // look and is not tapped.
    if (Button* old = held_.get()) old->pressedLook = false;
    held_ = target.button;
    over_ = target.button != nullptr;
    owner_ = target.button ? Owner::Button : target.steers ? Owner::Game : Owner::Panel;
    if (target.button) target.button->pressedLook = true;
    else if (target.steers) engine_.service<Pointer>().press(pixel);
}

void TapRouter::move(glm::vec2 pixel) {
    if (Button* b = held_.get()) {
        // Sliding off only clears over_, while held_ stays, so sliding back on makes the tap count
        // again.
        over_ = isOver(*b, pixel);
        b->pressedLook = over_;
        return;
    }
    // Moves without a press keep the pointer's position current (a mouse hovering); a touch
    // that a panel keeps moves nothing.
    if (owner_ == Owner::Game || (owner_ == Owner::None && !engine_.service<Pointer>().isRawDown()))
        engine_.service<Pointer>().move(pixel);
}

void TapRouter::release() {
    if (Button* b = held_.get()) {
        b->pressedLook = false;
        // A release carries no position, so over_ from the last press or move decides.
        if (over_) taps_.push_back(b);
    } else if (owner_ == Owner::Game) {
        engine_.service<Pointer>().release();
    }
    held_ = nullptr;
    over_ = false;
    owner_ = Owner::None;
}

void TapRouter::sampleInput() {
    std::vector<Handle<Button>> due;
    // Emptying taps_ first means that a tap queued while these run waits for the next frame and
    // cannot disturb the loop.
    due.swap(taps_);
    // Each handle is looked up only when its turn comes, because an earlier button's action may
    // have destroyed or disabled a later one.
    for (const Handle<Button>& h : due)
        if (Button* b = h.get(); b && b->isActiveAndEnabled()) b->press();
}

bool TapRouter::isOver(const Button& b, glm::vec2 pixel) const {
    const Screen& screen = engine_.service<Screen>();
    const glm::vec4 r = uiRectOf(b.gameObject(), screen.width(), screen.height());
    return pixel.x >= r.x && pixel.y >= r.y && pixel.x <= r.x + r.z && pixel.y <= r.y + r.w;
}

}  // namespace qb
