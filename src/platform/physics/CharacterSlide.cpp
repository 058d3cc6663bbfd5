#include "platform/physics/CharacterSlide.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"

namespace qb {

namespace {

// Signed gap between the intervals: > 0 when a lies above b, < 0 below, 0 when they overlap.
float signedGap(float aLo, float aHi, float bLo, float bHi) {
    if (aLo > bHi) return aLo - bHi;
    if (aHi < bLo) return aHi - bLo;
    return 0.0f;
}

constexpr float kTiny = 1e-6f;

Separation roundRound(const ShapeGeom& a, const ShapeGeom& b) {
    const float r = a.radius + b.radius;
    const glm::vec3 v(a.center.x - b.center.x,
                      signedGap(a.center.y - a.segmentHalf, a.center.y + a.segmentHalf,
                                b.center.y - b.segmentHalf, b.center.y + b.segmentHalf),
                      a.center.z - b.center.z);
    const float d = glm::length(v);
    if (d > kTiny) return {v / d, d - r};
    // Axes on top of each other: out sideways (+x, any side will do) or over the other's end.
    const float up = (b.center.y + b.segmentHalf) - (a.center.y - a.segmentHalf) + r;
    const float down = (a.center.y + a.segmentHalf) - (b.center.y - b.segmentHalf) + r;
    if (r <= up && r <= down) return {{1, 0, 0}, -r};
    return up <= down ? Separation{{0, 1, 0}, -up} : Separation{{0, -1, 0}, -down};
}

Separation roundBox(const ShapeGeom& a, const ShapeGeom& box) {
    const glm::vec3 p = box.toLocal(a.center - box.center);
    const glm::vec3 h = box.half;
    const glm::vec3 v(p.x - std::clamp(p.x, -h.x, h.x),
                      signedGap(p.y - a.segmentHalf, p.y + a.segmentHalf, -h.y, h.y),
                      p.z - std::clamp(p.z, -h.z, h.z));
    const float d = glm::length(v);
    if (d > kTiny) return {box.toWorld(v / d), d - a.radius};
    // The axis is inside the box: leave through the nearest face.
    struct Way {
        glm::vec3 n;
        float depth;
    };
    const Way ways[6] = {
        {{0, 1, 0}, h.y - (p.y - a.segmentHalf)}, {{0, -1, 0}, (p.y + a.segmentHalf) + h.y},
        {{1, 0, 0}, h.x - p.x},                   {{-1, 0, 0}, p.x + h.x},
        {{0, 0, 1}, h.z - p.z},                   {{0, 0, -1}, p.z + h.z},
    };
    const Way* best = &ways[0];
    for (const Way& w : ways)
        if (w.depth < best->depth) best = &w;
    return {box.toWorld(best->n), -(best->depth + a.radius)};
}

}  // namespace

Separation separation(const ShapeGeom& round, const ShapeGeom& other) {
    return other.isRound() ? roundRound(round, other) : roundBox(round, other);
}

glm::vec3 PhysicsWorld::moveCharacter(ShapeId id, glm::vec3 displacement, bool* grounded) {
    if (grounded) *grounded = false;
    const uint32_t selfIndex = indexOf(id);
    if (selfIndex == kNoIndex) return glm::vec3(0.0f);
    Slot* self = &slots_[selfIndex];
    if (!states_[selfIndex].enabled || !self->geom.isRound()) return self->desc.center;
    refreshStaticGrid();

    const MoverSettings& m = mover_;
    ShapeGeom body = self->geom;
    const float piece = std::max(std::min(body.radius * m.maxStepFraction, m.maxStepLength), 1e-3f);
    const float length = glm::length(displacement);
    if (!std::isfinite(length)) return self->desc.center;  // a broken displacement moves nothing
    const float wanted = std::ceil(length / piece);  // clamped as a float: no overflowing cast
    const int pieces = wanted <= 1.0f ? 1 : int(std::min(wanted, float(std::max(m.maxSubsteps, 1))));
    const glm::vec3 stepBy = displacement / float(pieces);

    // The solids the whole move can reach, in order of addition so that equal depths resolve
    // the same way every run.
    const float margin = piece + m.groundProbe;
    Aabb reach{glm::min(body.bounds.min, body.bounds.min + displacement) - margin,
               glm::max(body.bounds.max, body.bounds.max + displacement) + margin};
    // Picked from what the grid gave for a somewhat larger box (see nearStatics): exactly the
    // solids the grid would give for the reach.
    const NearCache& cache = nearStatics(selfIndex, id, reach);
    near_.clear();
    for (uint32_t n = cache.start; n < cache.start + cache.count; ++n)
        if (aabbOverlap(nearPool_[n].bounds, reach)) {
            const Placed& p = placedStatic_[nearPool_[n].place];
            near_.push_back({p.serial, p.geom});
        }

    // Sinking less than this is resting contact; more than kStuck after all pushes is wedged.
    constexpr float kSlop = 1e-4f;
    constexpr float kStuck = 1e-2f;
    bool pushedUp = false;
    auto pushOut = [&]() {
        for (int it = 0; it < m.maxIterations; ++it) {
            Separation deepest{{0, 1, 0}, -kSlop};
            for (const Solid& n : near_) {
                const Separation s = separation(body, n.geom);
                if (s.gap < deepest.gap) deepest = s;
            }
            if (deepest.gap >= -kSlop) return true;
            body.center -= deepest.normal * deepest.gap;
            if (deepest.normal.y >= m.minGroundNormalY) pushedUp = true;
        }
        for (const Solid& n : near_)
            if (separation(body, n.geom).gap < -kStuck) return false;
        return true;
    };

    pushOut();  // placed (or left) sunk into a solid: get out first
    for (int k = 0; k < pieces; ++k) {
        const glm::vec3 before = body.center;
        body.center += stepBy;
        if (!pushOut()) {
            body.center = before;
            break;
        }
    }

    bool onGround = pushedUp;
    for (size_t n = 0; n < near_.size() && !onGround; ++n) {
        const Separation s = separation(body, near_[n].geom);
        onGround = s.gap < m.groundProbe && s.normal.y >= m.minGroundNormalY;
    }
    if (grounded) *grounded = onGround;

    if (states_[selfIndex].blocks()) staticDirty_ = true;  // a static mover is odd, but keep the grid true
    self->desc.center = body.center;
    self->geom = ShapeGeom::from(self->desc);
    return body.center;
}

}  // namespace qb
