/*
 * Takes opacity off the mark frame by frame and, when none is left, gives the mark to the pool
 * manager and switches it off.
 */
#include "level/FootPrintHandler.h"

#include <algorithm>

#include "level/Foot.h"
#include "level/FootPrintPoolManager.h"
#include "level/ObjectTuning.h"
#include "platform/components/MeshRenderer.h"
#include "platform/core/Engine.h"

void FootPrintHandler::WriteAlpha() {
    if (auto* r = gameObject().get<qb::MeshRenderer>()) {
        glm::vec4 c = r->material().color("_Color");
        c.a = alpha;
        r->material().setColor("_Color", c);
    }
}

void FootPrintHandler::Reset(float a) {
    gameObject().setActive(true);
    alpha = a;
    WriteAlpha();
}

void FootPrintHandler::onFrame() {
    const float dt = static_cast<float>(gameObject().engine().deltaTime());
    alpha = std::clamp(alpha - objectTuning().footprints.markFadeRate * dt, 0.0f, 1.0f);
    WriteAlpha();
    // The clamp yields exactly 0 at the bottom, so an exact comparison is enough here.
    if (alpha != 0.0f) return;
    qb::GameObject& mark = gameObject();
    if (auto* pools = FootPrintPoolManager::Instance.get()) {
        if (mark.tag == kLeftFootPrintTag) pools->SetLeftFoot(&mark);
        else if (mark.tag == kRightFootPrintTag) pools->SetRightFoot(&mark);
    }
    // Runs last and outside the pool branch, so a faded mark goes inactive even when no pool
    // manager is registered.
    mark.setActive(false);
}
