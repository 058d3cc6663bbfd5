#include "platform/components/Collider.h"

#include "platform/components/PhysicsSystem.h"
#include "platform/core/Engine.h"

namespace qb {

void Collider::onEnable() { engine().service<PhysicsSystem>().add(*this); }

void Collider::onDisable() {
    if (auto* p = engine().findService<PhysicsSystem>()) p->remove(*this);
}

void Collider::onDestroy() {
    if (auto* p = engine().findService<PhysicsSystem>()) p->remove(*this);
}

}  // namespace qb
