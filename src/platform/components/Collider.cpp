#include "platform/components/Collider.h"

#include "platform/components/PhysicsSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace qb {

ColliderStamp ColliderStamp::of(const Collider& c) {
    ColliderStamp s;
    s.kind = static_cast<int>(c.kind);
    s.center = c.center;
    s.size = c.size;
    s.radius = c.radius;
    s.height = c.height;
    s.trigger = c.trigger;
    s.isStatic = c.isStatic;
    const GameObject* o = &c.gameObject();
    for (; o && s.depth < kDepth; o = o->parent(), ++s.depth)
        s.chain[static_cast<size_t>(s.depth)] = {o->slot(), o->generation(), o->transform().version()};
    s.deeper = o != nullptr;
    return s;
}

void Collider::onEnable() { engine().service<PhysicsSystem>().add(*this); }

void Collider::onDisable() {
    if (auto* p = engine().findService<PhysicsSystem>()) p->remove(*this);
}

void Collider::onDestroy() {
    if (auto* p = engine().findService<PhysicsSystem>()) p->remove(*this);
}

}  // namespace qb
