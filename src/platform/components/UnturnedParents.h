#pragma once
// A shortcut for the common case of an object none of whose parents is turned or scaled
// (characters in a shared container, walls in their group): its world position is its local
// one plus the parents' offsets, and its own held angles are its world angles. The physics and
// navigation layers read and write many such objects every step; this spares them the matrices
// and the quaternion round trip, with the same sums the matrices would make.
//
// Recipe:  glm::vec3 offset;
//          if (unturnedParents(t, offset)) world = t.localPosition() + offset;   // else t.position()
// Limits: false for a parent turned, scaled or nested deeper than 8; angles are compared as read
// back (a parent held at 360 counts as unturned).
#include <glm/glm.hpp>

#include "platform/core/Transform.h"

namespace qb {

inline bool unturnedParents(const Transform& t, glm::vec3& offset) {
    constexpr int kMostParents = 8;
    const Transform* chain[kMostParents];
    int n = 0;
    for (const Transform* a = t.parent(); a; a = a->parent()) {
        if (n == kMostParents || a->localEulerAngles() != glm::vec3(0.0f) || a->localScale() != glm::vec3(1.0f))
            return false;
        chain[n++] = a;
    }
    // From the top down, as the product of the parents' matrices adds their offsets.
    offset = glm::vec3(0.0f);
    for (int i = n - 1; i >= 0; --i) offset += chain[i]->localPosition();
    return true;
}

}  // namespace qb
