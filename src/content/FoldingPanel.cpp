#include "content/FoldingPanel.h"

#include "platform/ui/UI.h"

void FoldingPanel::onAfterFrame() {
    qb::GameObject* content = Content.get();
    const qb::UIRect* rect = gameObject().get<qb::UIRect>();
    if (!content || !rect) return;
    const bool open = rect->size.y >= shownFrom;
    if (content->activeSelf() != open) content->setActive(open);
}
