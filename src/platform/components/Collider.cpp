/*
 * Registers a collider with the physics system while it is enabled, and takes the snapshots by
 * which PhysicsSystem::syncPose skips unchanged colliders. syncPose asks matches first and, on a
 * difference, stores a new stamp from of before it describes the shape again. Both functions walk
 * from the collider's object up through its parents, so they must visit the links in the same
 * order.
 */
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

bool ColliderStamp::matches(const Collider& c) const {
    if (kind < 0 || deeper) return false;
    // The collider's own object never changes (a component lives on one object): only its
    // change count is read, and the identity of the parents above it.
    const GameObject* o = &c.gameObject();
    if (o->transform().version() != chain[0].version) return false;
    int d = 1;
    for (o = o->parent(); o && d < kDepth; o = o->parent(), ++d) {
        const Link& l = chain[static_cast<size_t>(d)];
        // The depth test comes first: a parent gained since the stamp has no filled link to
        // compare with.
        if (d >= depth || o->transform().version() != l.version || o->slot() != l.slot || o->generation() != l.generation)
            return false;
    }
    // A lost parent ends the walk early: a stamp of depth 3 against two objects leaves d at 2.
    if (o || d != depth) return false;
    return kind == static_cast<int>(c.kind) && center == c.center && size == c.size && radius == c.radius &&
           height == c.height && trigger == c.trigger && isStatic == c.isStatic;
}

void Collider::onEnable() { engine().service<PhysicsSystem>().add(*this); }

void Collider::onDisable() {
    if (auto* p = engine().findService<PhysicsSystem>()) p->remove(*this);
}

void Collider::onDestroy() {
    if (auto* p = engine().findService<PhysicsSystem>()) p->remove(*this);
}

}  // namespace qb
