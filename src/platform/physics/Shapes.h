#pragma once
// Contact shapes: spheres, boxes turned about the up axis, and upright capsules, placed in the
// world, and the exact test of whether two of them overlap.
//
// Recipe:
//   qb::ShapeDesc door{.kind = qb::ShapeKind::Box, .center = {4, 1, 0}, .halfExtents = {1, 1, 0.1f},
//                      .yawDegrees = 30};
//   qb::ShapeGeom placed = qb::ShapeGeom::from(door);   // precomputes what the tests need
//   bool touching = qb::overlap(placed, qb::ShapeGeom::from(other));
//
// Overlap means the shapes share inner points: shapes that only touch (distance exactly 0,
// a sphere resting on a face) do not overlap.
//
// Limits:
//   - Boxes turn about y only (yaw); capsules always stand upright along y. No tilted shapes.
//   - Sizes below 0 are taken as 0; a capsule shorter than its diameter is a sphere.
//   - Plain float maths: shapes a few thousand units from the origin keep millimetre precision.
#include <glm/glm.hpp>

namespace qb {

enum class ShapeKind { Sphere, Box, Capsule };

// What a shape is and where it stands. All lengths in world units (metres), >= 0.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Sphere;
    glm::vec3 center{0.0f};          // world centre
    glm::vec3 halfExtents{0.5f};     // box: half its size along its own x, y, z
    float radius = 0.5f;             // sphere, capsule
    float height = 2.0f;             // capsule: total height, end caps included (>= 2 * radius)
    float yawDegrees = 0.0f;         // box: turn about +y, any value; 90 turns local +z onto +x
    bool trigger = false;            // a trigger volume reports the contact shapes overlapping it
    bool isStatic = false;           // walls, ground: block character movers, never move by themselves
};

// An axis-aligned box in world space.
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

inline bool aabbOverlap(const Aabb& a, const Aabb& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y &&
           a.min.z < b.max.z && b.min.z < a.max.z;
}

// A placed shape with its turn and bounds worked out once, so that repeated tests stay cheap.
// Spheres and capsules are both "rounded vertical segments": a sphere is a capsule whose
// segment has length 0.
struct ShapeGeom {
    ShapeKind kind = ShapeKind::Sphere;
    glm::vec3 center{0.0f};
    glm::vec3 half{0.0f};        // box half extents
    float radius = 0.0f;         // sphere, capsule
    float segmentHalf = 0.0f;    // capsule: half the length of its inner segment; sphere 0
    float cosYaw = 1.0f, sinYaw = 0.0f;
    Aabb bounds;

    static ShapeGeom from(const ShapeDesc& desc);
    bool isRound() const { return kind != ShapeKind::Box; }
    // World offset -> box's own frame (x, z turned back by the yaw) and the way back.
    glm::vec3 toLocal(glm::vec3 worldOffset) const;
    glm::vec3 toWorld(glm::vec3 localOffset) const;
};

// True when the shapes share inner points.
bool overlap(const ShapeGeom& a, const ShapeGeom& b);
inline bool shapesOverlap(const ShapeDesc& a, const ShapeDesc& b) {
    return overlap(ShapeGeom::from(a), ShapeGeom::from(b));
}

}  // namespace qb
