#include "platform/components/CharacterMover.h"

#include "platform/components/PhysicsSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace qb {

void CharacterMover::move(glm::vec3 displacement) {
    if (shapeId_ == kNoShape) return;  // switched off: does not move
    PhysicsSystem& physics = engine().service<PhysicsSystem>();
    // Game code may have moved the character, or built walls, since the last step.
    if (physics.hasFreshColliders())
        physics.syncAll();
    else
        physics.syncPose(*this);
    const ShapeDesc d = physics.describe(*this);
    const glm::vec3 centre = physics.world().moveCharacter(shapeId_, displacement, &grounded_);
    transform().setPosition(transform().position() + (centre - d.center));
}

}  // namespace qb
