#pragma once
// What a collider was last described from, so the physics step can tell in a few compares that
// nothing about it changed and skip describing it again (no world pose worked out through the
// parents, no yaw read back from a rotation).
//
// Recipe (PhysicsSystem's side):
//     if (stamp.matches(collider)) return;       // the world already holds its shape
//     stamp = ColliderStamp::of(collider);
//     ... describe it, hand it to the world ...
//
// The stamp holds the collider's own fields and, for its object and each object above it, the
// object's identity (slot and generation, so a new parent is a change even at a freed parent's
// address) and its transform's change count. Any move, turn or scale of the object or of a parent,
// a new parent, or a changed field makes a different stamp.
// Limits: objects nested deeper than kDepth are never taken as unchanged (described every step).
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

namespace qb {

class Collider;

struct ColliderStamp {
    static constexpr int kDepth = 4;
    struct Link {
        uint32_t slot = 0, generation = 0;
        uint64_t version = 0;
        bool operator==(const Link&) const = default;
    };

    // The collider's fields as last described.
    int kind = -1;   // -1: never described
    glm::vec3 center{0.0f}, size{0.0f};
    float radius = 0.0f, height = 0.0f;
    bool trigger = false, isStatic = false;
    // Its object first, then the parents, up to kDepth of them.
    std::array<Link, kDepth> chain{};
    int depth = 0;
    bool deeper = false;   // more parents than the chain holds

    static ColliderStamp of(const Collider& c);
    /// Exactly `of(c) == *this` for a stamp not deeper than the chain holds (false for a deeper
    /// one), stopping at the first difference: the object's own change count first, the most
    /// likely to differ.
    bool matches(const Collider& c) const;
    bool operator==(const ColliderStamp&) const = default;
};

}  // namespace qb
