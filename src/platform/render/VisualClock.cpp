/*
 * Searches the engine for the components on every advance(), so it holds no list that could go
 * stale.
 */
#include "platform/render/VisualClock.h"

#include "platform/components/Animator.h"
#include "platform/components/ParticleEffect.h"
#include "platform/render/Figure.h"
#include "platform/render/Particles.h"

namespace qb {

void VisualClock::advance(double gameSeconds) {
    const float real = static_cast<float>(engine_.unscaledDeltaTime());
    // Takes the engine's unscaled delta, not gameSeconds, so age grows even when gameSeconds is 0.
    for (ParticleEffect* p : engine_.findComponents<ParticleEffect>())
        if (particlesAlive(*p)) p->age += real;
    for (Animator* a : engine_.findComponents<Animator>())
        if (a->enabled()) a->clock += static_cast<float>(gameSeconds) * a->speed;
    for (Figure* f : engine_.findComponents<Figure>())
        if (f->enabled()) f->advanceLook(static_cast<float>(gameSeconds));
}

}  // namespace qb
