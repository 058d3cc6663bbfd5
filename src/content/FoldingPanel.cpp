/*
 * Derives the visibility of Content and Backdrop from the height of the panel's own rectangle.
 */
#include "content/FoldingPanel.h"

#include "platform/ui/UI.h"

namespace {

// Calls setActive only on a change, and skips an absent object.
void showOnly(qb::GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->setActive(shown);
}

}  // namespace

void FoldingPanel::onAfterFrame() {
    const qb::UIRect* rect = gameObject().get<qb::UIRect>();
    if (!rect) return;
    showOnly(Content.get(), rect->size.y >= shownFrom);
    showOnly(Backdrop.get(), rect->size.y > 0.0f);
}
