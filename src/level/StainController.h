#pragma once
// A stain zone: whoever walks out of it leaves a 2-second trail of footprints in the stain's
// colour (entering does nothing).
//
// The leaving character's footprint emitter is found by its tag: "Player" and "ControlledAgent"
// through their PlayerController's footPrintController, "Agent" as the first FootPrintController
// on the agent or below it, "AutoPlayer" through its AutoPlayerController's footPrintController.
// Any other tag leaves no trail. The emitter takes the zone's colour (alpha included) and starts
// its trail at full strength.
//
// Recipe: on an object with a trigger qb::Collider and a qb::MeshRenderer: the flat stain (a
// quad) whose material "_Color" is the stain's colour. The level must hold the footprint pools
// (FootPrintPoolManager).
// Limits: a character without an emitter leaves nothing.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

class FootPrintController;

class StainController : public qb::Component {
public:
    void onTriggerExit(qb::GameObject& other) override;

    // The stain's colour: its own renderer's "_Color" (white without a renderer).
    glm::vec4 StainColor() const;
    // The emitter of a character leaving the zone, by its tag; nullptr when it has none.
    static FootPrintController* EmitterOf(qb::GameObject& character);
};
