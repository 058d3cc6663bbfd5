#include "level/FootPrintLook.h"

#include "level/FootPrintHandler.h"
#include "platform/core/GameObject.h"

void FootPrintLook::emphasise(bool on) {
    emphasised_ = on;
    setEnabled(on);
    if (auto* edge = Edge.get()) edge->setEnabled(on);
    gameObject().transform().setLocalScale(glm::vec3(on ? kGrow : 1.0f));
    onFrame();
}

void FootPrintLook::onFrame() {
    auto* edge = Edge.get();
    const auto* handler = gameObject().get<FootPrintHandler>();
    if (!edge || !handler) return;
    for (qb::LookPart& p : edge->parts) p.colour.a = kEdgeAlpha * handler->alpha;
}
