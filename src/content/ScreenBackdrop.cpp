/*
 * Recomputes an object's anchors from its parent's, undoing the parent's inset.
 */
#include "content/ScreenBackdrop.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UI.h"

void ScreenBackdrop::onAfterFrame() {
    qb::UIRect* own = gameObject().get<qb::UIRect>();
    const qb::GameObject* parent = gameObject().parent();
    const qb::UIRect* fitted = parent ? parent->get<qb::UIRect>() : nullptr;
    if (!own || !fitted) return;
    const glm::vec2 span = fitted->anchorMax - fitted->anchorMin;
    if (span.x <= 0.0f || span.y <= 0.0f) return;
    // A parent anchored from 0.1 to 0.9 has span 0.8, which gives -0.125 and 1.125; the check
    // above prevents division by zero.
    own->anchorMin = -fitted->anchorMin / span;
    own->anchorMax = (glm::vec2(1.0f) - fitted->anchorMin) / span;
    own->anchoredPosition = {0, 0};
    own->size = {0, 0};
}
