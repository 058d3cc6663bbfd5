#include "platform/physics/Shapes.h"

#include <algorithm>
#include <cmath>

namespace qb {

ShapeGeom ShapeGeom::from(const ShapeDesc& desc) {
    ShapeGeom g;
    g.kind = desc.kind;
    g.center = desc.center;
    switch (desc.kind) {
    case ShapeKind::Box: {
        g.half = glm::max(desc.halfExtents, glm::vec3(0.0f));
        const float yaw = glm::radians(desc.yawDegrees);
        g.cosYaw = std::cos(yaw);
        g.sinYaw = std::sin(yaw);
        const float c = std::fabs(g.cosYaw), s = std::fabs(g.sinYaw);
        const glm::vec3 reach(c * g.half.x + s * g.half.z, g.half.y, s * g.half.x + c * g.half.z);
        g.bounds = {g.center - reach, g.center + reach};
        break;
    }
    case ShapeKind::Capsule:
    case ShapeKind::Sphere: {
        g.radius = std::max(desc.radius, 0.0f);
        if (desc.kind == ShapeKind::Capsule)
            g.segmentHalf = std::max(0.5f * desc.height - g.radius, 0.0f);
        const glm::vec3 reach(g.radius, g.radius + g.segmentHalf, g.radius);
        g.bounds = {g.center - reach, g.center + reach};
        break;
    }
    }
    return g;
}

glm::vec3 ShapeGeom::toLocal(glm::vec3 d) const {
    return {d.x * cosYaw - d.z * sinYaw, d.y, d.x * sinYaw + d.z * cosYaw};
}

glm::vec3 ShapeGeom::toWorld(glm::vec3 l) const {
    return {l.x * cosYaw + l.z * sinYaw, l.y, -l.x * sinYaw + l.z * cosYaw};
}

namespace {

// Gap between the intervals [aLo, aHi] and [bLo, bHi]; 0 when they overlap.
float intervalGap(float aLo, float aHi, float bLo, float bHi) {
    return std::max({0.0f, bLo - aHi, aLo - bHi});
}

bool roundRound(const ShapeGeom& a, const ShapeGeom& b) {
    const float dx = a.center.x - b.center.x, dz = a.center.z - b.center.z;
    const float dy = intervalGap(a.center.y - a.segmentHalf, a.center.y + a.segmentHalf,
                                 b.center.y - b.segmentHalf, b.center.y + b.segmentHalf);
    const float r = a.radius + b.radius;
    return dx * dx + dy * dy + dz * dz < r * r;
}

// In the box's own frame the upright segment stays upright, so the nearest points split into
// a point-to-rectangle distance across and an interval gap along y.
bool roundBox(const ShapeGeom& round, const ShapeGeom& box) {
    const glm::vec3 p = box.toLocal(round.center - box.center);
    const float dx = p.x - std::clamp(p.x, -box.half.x, box.half.x);
    const float dz = p.z - std::clamp(p.z, -box.half.z, box.half.z);
    const float dy = intervalGap(p.y - round.segmentHalf, p.y + round.segmentHalf, -box.half.y, box.half.y);
    return dx * dx + dy * dy + dz * dz < round.radius * round.radius;
}

// Two boxes turned about y: the y intervals, then separating axes across (the four edge
// directions of the two rectangles).
bool boxBox(const ShapeGeom& a, const ShapeGeom& b) {
    if (std::fabs(a.center.y - b.center.y) >= a.half.y + b.half.y) return false;
    const float tx = b.center.x - a.center.x, tz = b.center.z - a.center.z;
    // Local x and z axes of each box, in world xz.
    const float axes[4][2] = {{a.cosYaw, -a.sinYaw}, {a.sinYaw, a.cosYaw},
                              {b.cosYaw, -b.sinYaw}, {b.sinYaw, b.cosYaw}};
    for (const auto& l : axes) {
        const float ra = a.half.x * std::fabs(axes[0][0] * l[0] + axes[0][1] * l[1]) +
                         a.half.z * std::fabs(axes[1][0] * l[0] + axes[1][1] * l[1]);
        const float rb = b.half.x * std::fabs(axes[2][0] * l[0] + axes[2][1] * l[1]) +
                         b.half.z * std::fabs(axes[3][0] * l[0] + axes[3][1] * l[1]);
        if (std::fabs(tx * l[0] + tz * l[1]) >= ra + rb) return false;
    }
    return true;
}

}  // namespace

bool overlap(const ShapeGeom& a, const ShapeGeom& b) {
    if (a.isRound() && b.isRound()) return roundRound(a, b);
    if (a.isRound()) return roundBox(a, b);
    if (b.isRound()) return roundBox(b, a);
    return boxBox(a, b);
}

}  // namespace qb
