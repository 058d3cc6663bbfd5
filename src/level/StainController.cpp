/*
 * On exit, finds the leaving character's emitter, gives it the zone's colour and starts its trail.
 * The lookup goes by role because each kind of character keeps its emitter in a different place.
 */
#include "level/StainController.h"

#include "characters/AutoPlayerController.h"
#include "characters/PlayerController.h"
#include "characters/Roles.h"
#include "level/FootPrintController.h"
#include "platform/components/MeshRenderer.h"

glm::vec4 StainController::StainColor() const {
    // Read at each exit, so a recoloured stain affects the next trail.
    if (auto* r = gameObject().get<qb::MeshRenderer>()) return r->material().color("_Color");
    return glm::vec4(1.0f);
}

FootPrintController* StainController::EmitterOf(qb::GameObject& character) {
    if (role::isPlayerSide(character)) {
        auto* pc = character.get<PlayerController>();
        return pc ? pc->footPrintController.get() : nullptr;
    }
    if (role::isCrowdMember(character)) return character.getInChildren<FootPrintController>();
    if (role::isAiSeeker(character)) {
        auto* ai = character.get<AutoPlayerController>();
        return ai ? ai->footPrintController.get() : nullptr;
    }
    return nullptr;
}

void StainController::onTriggerExit(qb::GameObject& other) {
    FootPrintController* emitter = EmitterOf(other);
    if (!emitter) return;
    // The colour is set before Emit, so it is already in place when the trail starts.
    emitter->currentStainColor = StainColor();
    emitter->Emit();
}
