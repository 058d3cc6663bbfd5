#include "level/StainController.h"

#include "characters/AutoPlayerController.h"
#include "characters/PlayerController.h"
#include "level/FootPrintController.h"
#include "platform/components/MeshRenderer.h"

glm::vec4 StainController::StainColor() const {
    if (auto* r = gameObject().get<qb::MeshRenderer>()) return r->material().color("_Color");
    return glm::vec4(1.0f);
}

FootPrintController* StainController::EmitterOf(qb::GameObject& character) {
    const std::string& tag = character.tag;
    if (tag == "Player" || tag == "ControlledAgent") {
        auto* pc = character.get<PlayerController>();
        return pc ? pc->footPrintController.get() : nullptr;
    }
    if (tag == "Agent") return character.getInChildren<FootPrintController>();
    if (tag == "AutoPlayer") {
        auto* ai = character.get<AutoPlayerController>();
        return ai ? ai->footPrintController.get() : nullptr;
    }
    return nullptr;
}

void StainController::onTriggerExit(qb::GameObject& other) {
    FootPrintController* emitter = EmitterOf(other);
    if (!emitter) return;
    emitter->currentStainColor = StainColor();
    emitter->Emit();
}
