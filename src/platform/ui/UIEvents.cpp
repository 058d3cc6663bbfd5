/*
 * Delivers queued presses by control name: once a frame the queue is emptied, each press is
 * matched to a button and that button's callback runs at once. Presses that match nothing collect
 * as misses until the caller takes them. Matching narrows by name and callback first, then by
 * number, and only then prefers a button that is active.
 */
#include "platform/ui/UIEvents.h"

#include "platform/core/Engine.h"
#include "platform/ui/UI.h"

namespace qb {
namespace {

// Active and enabled first, else the first in creation order.
template <class Pred>
Button* pick(const std::vector<Button*>& buttons, Pred matches) {
    Button* first = nullptr;
    for (Button* b : buttons) {
        if (!matches(*b)) continue;
        if (b->isActiveAndEnabled()) return b;
        if (!first) first = b;
    }
    return first;
}

}  // namespace

UIEvents& UIEvents::install(Engine& engine) {
    GameObject& holder = engine.createObject("UIEvents");
    engine.keepAcrossLoads(holder);
    return holder.add<UIEvents>();
}

std::vector<UIEvents::Miss> UIEvents::takeMisses() {
    std::vector<Miss> out;
    out.swap(misses_);
    return out;
}

Button* UIEvents::findTarget(const Engine& engine, const Press& press, bool& withNumber) {
    const std::vector<Button*> all = engine.findComponents<Button>(true);
    std::vector<Button*> named;
    for (Button* b : all)
        if (b->control == press.control && (b->action || b->intAction)) named.push_back(b);
    withNumber = false;
    if (!press.number) return pick(named, [](const Button&) { return true; });
    const int n = *press.number;
    // A press with 3 goes to a button bound to 3, even an inactive one, before an active one that
    // takes a number.
    if (Button* bound = pick(named, [n](const Button& b) { return b.arg == n; })) return bound;
    withNumber = true;
    return pick(named, [](const Button& b) { return bool(b.intAction); });
}

void UIEvents::onFrame() {
    std::vector<Press> due;
    // Emptied first, so an action that queues a press cannot grow the vector being looped over.
    due.swap(queue_);
    for (Press& p : due) {
        bool withNumber = false;
        // Looked up per press, since an earlier press's action may have changed which buttons are
        // active.
        Button* target = findTarget(gameObject().engine(), p, withNumber);
        if (!target) {
            std::string reason = "no control '" + p.control + "'";
            if (p.number) reason += " bound to " + std::to_string(*p.number) + " or taking a number";
            reason += " exists";
            misses_.push_back({std::move(p), std::move(reason)});
            continue;
        }
        if (withNumber) target->press(*p.number);
        else target->press();
    }
}

}  // namespace qb
