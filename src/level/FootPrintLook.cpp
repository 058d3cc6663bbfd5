/*
 * Turns the bold look of a mark on or off and ties the edge's opacity to the fading handler.
 */
#include "level/FootPrintLook.h"

#include "level/FootPrintHandler.h"
#include "level/ObjectTuning.h"
#include "platform/core/GameObject.h"

void FootPrintLook::emphasise(bool on) {
    emphasised_ = on;
    setEnabled(on);
    if (auto* edge = Edge.get()) edge->setEnabled(on);
    gameObject().transform().setLocalScale(glm::vec3(on ? objectTuning().footprints.boldGrow : 1.0f));
    // Called directly so the edge takes its opacity now, not a frame later.
    onFrame();
}

void FootPrintLook::onFrame() {
    auto* edge = Edge.get();
    const auto* handler = gameObject().get<FootPrintHandler>();
    if (!edge || !handler) return;
    for (qb::LookPart& p : edge->parts) p.colour.a = objectTuning().footprints.boldEdgeAlpha * handler->alpha;
}
