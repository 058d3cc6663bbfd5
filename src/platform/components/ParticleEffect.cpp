/*
 * Stops an effect and, by recursion through child objects that carry effects, those below it,
 * passing clear along.
 */
#include "platform/components/ParticleEffect.h"

#include "platform/core/GameObject.h"

namespace qb {

void ParticleEffect::stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) alive_ = false;
    for (GameObject* c : gameObject().children())
        for (ParticleEffect* p : c->getAll<ParticleEffect>()) p->stop(clear);
}

}  // namespace qb
