#pragma once
// Contact shapes and trigger volumes on scene objects.
//
// Recipe:
//     auto& body = walker.add<Collider>();           // a contact shape (capsule by default)
//     auto& zone = pad.add<Collider>(); zone.trigger = true; zone.kind = ShapeKind::Box;
// A trigger volume reports the contact shapes that overlap it to the behaviours on its own
// object: onTriggerEnter(other) once when an overlap begins, onTriggerStay(other) every physics
// step while it lasts, onTriggerExit(other) when it ends; `other` is the object that owns the
// contact shape. All enters of a step are delivered, then all stays, then all exits.
// A collider switched off (setEnabled(false)) or on an object deactivated raises nothing more
// from that moment, also within the step being delivered; a pair that was inside is forgotten
// without an exit, and a fresh enter comes at the first step after it is on again and still
// overlapping. Moving the object is seen at the next step.
// Static colliders (walls, ground) block character movers; nothing else does. A trigger marked
// static (a zone that never moves) is never told of other static shapes.
// Limits: shapes are boxes, spheres and upright capsules (ShapeKind); a box turns about the
// vertical axis only.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/Shapes.h"

namespace qb {

class Collider : public Component {
public:
    ShapeKind kind = ShapeKind::Capsule;
    glm::vec3 center{0.0f};        // local offset from the object's position
    glm::vec3 size{1.0f};          // box: full size
    float radius = 0.5f;           // sphere, capsule
    float height = 2.0f;           // capsule: full height, upright
    bool trigger = false;
    bool isStatic = false;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    uint32_t shapeId() const { return shapeId_; }

protected:
    friend class PhysicsSystem;
    uint32_t shapeId_ = 0;   // 0 = not in the physics world
    int listed_ = -1;        // place in the physics system's list; -1 when not in the world
};

}  // namespace qb
