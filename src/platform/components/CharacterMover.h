#pragma once
// A character mover: an upright capsule moved by displacements that slide along static walls
// and never pass through them. It is a contact shape too (triggers see it). `isGrounded()`
// tells whether the last move ended resting on something below. A disabled mover does not move.
#include <glm/glm.hpp>

#include "platform/components/Collider.h"

namespace qb {

class CharacterMover : public Collider {
public:
    CharacterMover() { kind = ShapeKind::Capsule; radius = 0.4f; height = 2.0f; center = {0, 1, 0}; }
    // Moves the object by `displacement` (world units, not scaled by time).
    void move(glm::vec3 displacement);
    bool isGrounded() const { return grounded_; }

private:
    bool grounded_ = false;
};

}  // namespace qb
