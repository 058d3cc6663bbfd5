#pragma once
// Particles of a ParticleEffect, worked out from its `age` alone (no per-particle state), so
// that a frame of any effect can be drawn at any moment, and a screenshot shows the same
// particles as the window did.
//
//   Burst      24 glowing sparks thrown out from the effect's position, slowing and shrinking
//              over `duration` (at least 0.3 s), in the effect's colour
//   Confetti   90 paper pieces shot upward in a cone along the effect's up axis, then
//              fluttering down, tumbling, in bright colours (the effect's colour among them),
//              for `duration` + 2 s (the fall)
// The effect's world scale scales sizes and distances. Every piece lives for the whole effect:
// stop() without clearing lets them finish; stop(true) removes them (nothing draws).
//
// Recipe (the renderer): if (particlesAlive(e)) buildParticles(e, world, right, up, out);
// The visual clock (VisualClock.h) advances `age` in real time while particles are alive.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace qb {

class ParticleEffect;
struct LookEffect;

struct ParticleInstance {
    glm::vec3 centre;
    glm::vec3 u;       // half of the piece's width, world
    glm::vec3 v;       // half of its height, world
    glm::vec4 color;
};

// How long the particles of one play of the effect last, seconds.
float particleLifetime(const ParticleEffect& e);
// Live particles to draw: played, not cleared, not yet over.
bool particlesAlive(const ParticleEffect& e);
// Appends the effect's pieces at its current age. `right` and `up` are the camera's world
// axes (sparks face the camera). Glowing sparks go to `glow`, paper pieces to `solid`.
void buildParticles(const ParticleEffect& e, const glm::mat4& world, glm::vec3 right, glm::vec3 up,
                    std::vector<ParticleInstance>& solid, std::vector<ParticleInstance>& glow);

// Appends the pieces of a figure's or a pad's effect (LookPieces.h) at its age: smoke puffs
// (round, blended), stars (star-shaped, blended) and glowing sparkles.
void buildLookEffect(const LookEffect& fx, glm::vec3 right, glm::vec3 up, std::vector<ParticleInstance>& puffs,
                     std::vector<ParticleInstance>& stars, std::vector<ParticleInstance>& glow);

}  // namespace qb
