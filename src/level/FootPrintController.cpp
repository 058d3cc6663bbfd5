/*
 * Lays a fading trail of alternating footprints behind a moving object. Emit resets the trail
 * state, and onFrame then spends it: distance moved decides when PlaceMark takes a pooled mark,
 * while time alone drains the opacity, so a trail also ends when the object stands still.
 */
#include "level/FootPrintController.h"

#include <algorithm>

#include "level/FootPrintPoolManager.h"
#include "level/ObjectTuning.h"
#include "platform/core/Engine.h"

void FootPrintController::Emit() {
    emit = true;
    fadeVal = 1.0f;
    lastFoot = Foot::Left;
    LastMarkPosition = transform().position();
}

bool FootPrintController::PlaceMark(Foot foot) {
    FootPrintPoolManager* pools = FootPrintPoolManager::Instance.get();
    qb::GameObject* anchor = foot == Foot::Right ? RightPos.get() : LeftPos.get();
    // Checked before a mark is taken, so none leaves its pool without an anchor to go to.
    if (!pools || !anchor) return false;
    qb::GameObject* mark = foot == Foot::Right ? pools->GetRightFoot(fadeVal, currentStainColor)
                                               : pools->GetLeftFoot(fadeVal, currentStainColor);
    if (!mark) return false;
    mark->transform().setPosition(anchor->transform().position());
    mark->transform().setEulerAngles(glm::vec3(kMarkPitch, anchor->transform().eulerAngles().y, 0.0f));
    return true;
}

void FootPrintController::onFrame() {
    if (!emit) return;
    const glm::vec3 here = transform().position();
    if (glm::distance(LastMarkPosition, here) > markingDistance) {
        const Foot next = lastFoot == Foot::Left ? Foot::Right : Foot::Left;
        // An empty pool places nothing: the same foot is tried again next frame.
        if (PlaceMark(next)) {
            // Overshoot is dropped: with a spacing of 0.5, a jump of 1.2 lays one mark and
            // measuring restarts here.
            LastMarkPosition = here;
            lastFoot = next;
        }
    }
    const float dt = static_cast<float>(gameObject().engine().deltaTime());
    fadeVal = std::clamp(fadeVal - objectTuning().footprints.trailFadeRate * dt, 0.0f, 1.0f);
    if (fadeVal <= 0.0f) emit = false;
}
