#pragma once
// How a character mover slides: settings and the nearest-point geometry it works with.
// The move itself is PhysicsWorld::moveCharacter (implemented in CharacterSlide.cpp).
//
// What a move does, for an upright capsule (or a sphere) and a displacement d:
//   1. Pushes the capsule out of static solids it already sinks into (depenetration).
//   2. Cuts d into equal pieces no longer than min(maxStepFraction * radius, maxStepLength)
//      (at most maxSubsteps of them) and, for each, moves by the piece and pushes the capsule
//      out of every static solid it now sinks into, deepest first, up to maxIterations times. Pushing out along the contact normal
//      removes exactly the blocked part of the piece, so a push at a slant along a wall slides.
//      A piece that cannot be resolved (wedged between solids) is taken back and the move ends.
//   3. Grounded: some push during the move had an upward normal, or a static solid lies within
//      groundProbe under the capsule at the end, facing up (normal.y >= minGroundNormalY).
// Because a piece is shorter than the radius, the capsule's axis never gets inside a solid, so
// every push goes back the way it came: no wall of any thickness is passed, for displacements
// up to maxSubsteps full pieces per call (12.8 units at radius 0.4 with the defaults; longer
// ones are cut into longer pieces and may pass thin walls).
//
// Limits: only static, enabled, non-trigger shapes block; moving shapes and other characters
// do not. No steps up (a box edge below the capsule's rounded bottom is climbed only as far as
// the rounding pushes it), no slopes other than rounded edges, no velocity or gravity (the
// caller owns them), no rotation of the mover.
#include <glm/glm.hpp>

#include "platform/physics/Shapes.h"

namespace qb {

struct MoverSettings {
    float groundProbe = 0.02f;        // world units below the capsule that still count as standing
    float minGroundNormalY = 0.7f;    // steepest support that still counts as ground: ~45 degrees
    float maxStepFraction = 0.5f;     // piece length as a share of the radius, (0, 1)
    float maxStepLength = 0.2f;       // and never longer than this, world units
    int maxSubsteps = 64;             // per move
    int maxIterations = 4;            // pushes per piece
};

// Nearest-point relation between a round shape (sphere or upright capsule) and any shape.
struct Separation {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, from the other shape toward the round one
    float gap = 0.0f;                    // distance between the surfaces; < 0: sunk in that deep
};

// `round` must be a sphere or a capsule. When the round shape's axis lies inside the other
// shape, gives the shortest way out along the other shape's own axes (or straight up/down).
Separation separation(const ShapeGeom& round, const ShapeGeom& other);

}  // namespace qb
