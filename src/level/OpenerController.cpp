/*
 * Moves a door a share of the remaining way each frame, towards the open or closed target that the
 * trigger calls select.
 */
#include "level/OpenerController.h"

#include <algorithm>

#include "level/ObjectTuning.h"
#include "platform/core/Engine.h"

void OpenerController::onFrame() {
    qb::GameObject* door = Door.get();
    qb::GameObject* target = remainOpen ? openTarget.get() : closeTarget.get();
    if (!door || !target) return;
    // The cap at 1 makes a very long frame land on the target, not beyond it.
    const float t = std::min(static_cast<float>(gameObject().engine().deltaTime()) * objectTuning().openerApproachRate, 1.0f);
    const glm::vec3 now = door->transform().position();
    door->transform().setPosition(now + (target->transform().position() - now) * t);
}

void OpenerController::onTriggerStay(qb::GameObject&) { remainOpen = true; }

void OpenerController::onTriggerExit(qb::GameObject&) { remainOpen = false; }
