#include "platform/components/PhysicsSystem.h"

#include <algorithm>

#include "platform/components/CharacterMover.h"
#include "platform/components/Collider.h"
#include "platform/components/UnturnedParents.h"
#include "platform/core/GameObject.h"

namespace qb {

ShapeDesc PhysicsSystem::describe(const Collider& c) const {
    const Transform& t = c.transform();
    glm::vec3 position, scale, offset;
    glm::quat rotation;
    float yaw;
    if (unturnedParents(t, offset)) {
        position = t.localPosition() + offset;
        scale = t.localScale();
        rotation = t.localRotation();
        const glm::vec3 held = t.localEulerAngles();
        // A root reads its angles back as held; so does an upright child of unturned parents.
        const bool upright = held.x == 0.0f && held.z == 0.0f;
        yaw = !t.parent() || upright ? held.y : Transform::quatToEuler(rotation).y;
    } else {
        position = t.position();
        scale = t.lossyScale();
        rotation = t.rotation();
        yaw = t.eulerAngles().y;
    }
    ShapeDesc d;
    d.kind = c.kind;
    d.center = c.center == glm::vec3(0.0f) ? position : position + rotation * (c.center * scale);
    d.halfExtents = 0.5f * c.size * scale;
    const float flat = std::max(scale.x, scale.z);
    d.radius = c.radius * flat;
    d.height = c.height * scale.y;
    d.yawDegrees = yaw;
    d.trigger = c.trigger;
    d.isStatic = c.isStatic;
    return d;
}

void PhysicsSystem::add(Collider& c) {
    if (c.shapeId_ != kNoShape) return;
    // The shape's number is its owner: contacts name objects, and a component never changes
    // object, so a contact needs no read of the collider itself.
    c.shapeId_ = world_.add(describe(c), reinterpret_cast<uint64_t>(&c.gameObject()));
    // An empty stamp: described again at the next step, since builders set fields after adding.
    c.listed_ = static_cast<int>(colliders_.size());
    colliders_.push_back({&c, {}});
    fresh_ = true;
}

void PhysicsSystem::remove(Collider& c) {
    if (c.shapeId_ == kNoShape) return;
    world_.remove(c.shapeId_);
    c.shapeId_ = kNoShape;
    if (c.listed_ >= 0) colliders_[static_cast<size_t>(c.listed_)].collider = nullptr;
    c.listed_ = -1;
    if (++gaps_ * 2 > colliders_.size()) compact();
}

void PhysicsSystem::compact() {
    std::erase_if(colliders_, [](const Listed& l) { return l.collider == nullptr; });
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i].collider->listed_ = static_cast<int>(i);
    gaps_ = 0;
}

void PhysicsSystem::forget(Component& c) {
    if (auto* col = dynamic_cast<Collider*>(&c)) remove(*col);
}

namespace {
bool sameForm(const ShapeDesc& a, const ShapeDesc& b) {
    return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius && a.height == b.height &&
           a.trigger == b.trigger && a.isStatic == b.isStatic;
}
}  // namespace

void PhysicsSystem::syncPose(Collider& c) {
    if (c.shapeId_ == kNoShape) return;
    // Builders set a collider's fields after adding it, and game code moves objects: the world
    // takes whatever changed. Most colliders (walls, zones, standing characters) change nothing
    // from one step to the next and are left as the world holds them.
    if (c.listed_ < 0) return;
    ColliderStamp& stamp = colliders_[static_cast<size_t>(c.listed_)].stamp;
    if (stamp.matches(c)) return;
    stamp = ColliderStamp::of(c);
    const ShapeDesc d = describe(c);
    const ShapeDesc* now = world_.shape(c.shapeId_);
    if (!now || !sameForm(*now, d))
        world_.setShape(c.shapeId_, d);
    else if (now->center != d.center || now->yawDegrees != d.yawDegrees)
        world_.setPose(c.shapeId_, d.center, d.yawDegrees);
}

void PhysicsSystem::syncAll() {
    fresh_ = false;
    // Thousands of colliders, each on its own object: fetch the next ones' memory ahead of time.
    constexpr size_t kAhead = 16;
    const size_t n = colliders_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n)
            if (const Collider* ahead = colliders_[i + kAhead].collider) {
                // The component's own start (its object) and its fields, a few lines further on.
                __builtin_prefetch(ahead);
                __builtin_prefetch(&ahead->kind);
                __builtin_prefetch(&ahead->listed_);
            }
        if (i + kAhead / 2 < n)
            if (const Collider* ahead = colliders_[i + kAhead / 2].collider) {
                // Its object: the header (identity), the transform and the parent link.
                const GameObject& o = ahead->gameObject();
                __builtin_prefetch(&o);
                __builtin_prefetch(&o.transform());
                __builtin_prefetch(&o.transform() + 1);
            }
        if (i + kAhead / 4 < n)
            if (const Collider* ahead = colliders_[i + kAhead / 4].collider)
                if (const GameObject* p = ahead->gameObject().parent()) __builtin_prefetch(&p->transform());
        if (Collider* c = colliders_[i].collider) syncPose(*c);
    }
}

void PhysicsSystem::physicsStep() {
    syncAll();
    for (Ahead& a : ahead_) a = {};
    world_.step([this](const ContactEvent& e) { deliver(e); },
                [this](ShapeId trigger, uint64_t user) { lookAhead(trigger, user); });
}

void PhysicsSystem::lookAhead(ShapeId trigger, uint64_t triggerUser) {
    // Thousands of contacts, each trigger on an object of its own: without this, every new
    // trigger's object and components would be waited for at its first contact.
    const GameObject* object = reinterpret_cast<const GameObject*>(triggerUser);
    if (object == ahead_[0].object) return;  // the same trigger's next contact
    ahead_[2] = ahead_[1];
    ahead_[1] = ahead_[0];
    ahead_[0] = {trigger, object};
    __builtin_prefetch(&object->components());
    __builtin_prefetch(object);
    // Read only while its collider is still in the world: the object is alive then.
    if (ahead_[1].object && world_.enabled(ahead_[1].shape))
        __builtin_prefetch(ahead_[1].object->components().data());
    if (ahead_[2].object && world_.enabled(ahead_[2].shape))
        for (const auto& c : ahead_[2].object->components()) __builtin_prefetch(c.get());
}

void PhysicsSystem::deliver(const ContactEvent& e) {
    GameObject& self = *reinterpret_cast<GameObject*>(e.triggerUser);
    GameObject& touched = *reinterpret_cast<GameObject*>(e.otherUser);
    const auto& comps = self.components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        // A handler may switch either shape off: from then on nothing more is delivered.
        if (!world_.enabled(e.trigger) || !world_.enabled(e.other)) return;
        if (!c->isActiveAndEnabled()) continue;
        switch (e.kind) {
            case ContactEvent::Kind::Enter: c->onTriggerEnter(touched); break;
            case ContactEvent::Kind::Stay: c->onTriggerStay(touched); break;
            case ContactEvent::Kind::Exit: c->onTriggerExit(touched); break;
        }
    }
}

}  // namespace qb
