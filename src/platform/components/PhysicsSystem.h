#pragma once
// Physics for scene objects: colliders and character movers in one collision world.
//
// Every physics step (after the behaviours' physics-step calls): every collider whose object (or
// a parent of it) moved, turned or scaled, or whose fields changed, since it was last described is
// described again from its object (world position plus its centre offset, yaw from the world
// rotation); the others, walls and zones above all, are left as the world holds them (see
// ColliderStamp.h). Then the world finds the overlaps and the contacts are handed, one at a time, to
// the enabled components on each trigger's object (onTriggerEnter/Stay/Exit with the object
// that owns the other shape). A collider enters the world when it is enabled on an active
// object and leaves it when disabled or deactivated, which forgets its pairs without an exit
// (see Collider.h). Changes to a collider's fields are taken at the next step.
#include <vector>

#include "platform/components/ColliderStamp.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace qb {

class Collider;

class PhysicsSystem : public EngineSystem {
public:
    explicit PhysicsSystem(Engine&) {}
    SystemOrder systemOrder() const override { return SystemOrder::Physics; }

    PhysicsWorld& world() { return world_; }

    void physicsStep() override;
    void forget(Component& c) override;

    // Collider's side.
    void add(Collider& c);
    void remove(Collider& c);
    void syncPose(Collider& c);
    // Takes every collider's current fields and pose; movers call it before their first move
    // after new colliders came in (builders set fields after adding).
    void syncAll();
    bool hasFreshColliders() const { return fresh_; }
    ShapeDesc describe(const Collider& c) const;

private:
    void deliver(const ContactEvent& e);
    void lookAhead(ShapeId trigger, uint64_t triggerUser);
    void compact();
    PhysicsWorld world_;
    // Colliders in the world, in order of entry, each with what it was last described from (kept
    // here, side by side, so the step's check reads them in order). One that leaves leaves a gap
    // (null), closed up once gaps are half the list, so that a level of thousands unloads in
    // linear time.
    struct Listed {
        Collider* collider;
        ColliderStamp stamp;
    };
    std::vector<Listed> colliders_;
    size_t gaps_ = 0;
    // The trigger objects shown ahead of their contacts, newest first: each is fetched in
    // three stages (the object, its list of components, the components), one per new object.
    struct Ahead {
        ShapeId shape = kNoShape;
        const GameObject* object = nullptr;
    };
    Ahead ahead_[3];
    bool fresh_ = false;
};

}  // namespace qb
