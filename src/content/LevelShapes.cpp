#include "content/LevelShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include <glm/gtc/quaternion.hpp>

namespace {

// The rectangle's own x and z directions on the ground, turned as a level's boxes are turned.
std::array<glm::vec2, 2> axes(const GroundRect& r) {
    const glm::quat turn = glm::angleAxis(glm::radians(r.yaw), glm::vec3(0, 1, 0));
    const glm::vec3 x = turn * glm::vec3(1, 0, 0);
    const glm::vec3 z = turn * glm::vec3(0, 0, 1);
    return {glm::vec2(x.x, x.z), glm::vec2(z.x, z.z)};
}

std::array<glm::vec2, 4> corners(const GroundRect& r) {
    const auto [x, z] = axes(r);
    const glm::vec2 a = x * r.half.x, b = z * r.half.y;
    return {r.center + a + b, r.center + a - b, r.center - a + b, r.center - a - b};
}

// Half the rectangle's shadow on a unit direction.
float reach(const GroundRect& r, glm::vec2 dir) {
    const auto [x, z] = axes(r);
    return r.half.x * std::fabs(glm::dot(x, dir)) + r.half.y * std::fabs(glm::dot(z, dir));
}

std::string number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

bool GroundRect::contains(glm::vec2 p) const {
    const auto [x, z] = axes(*this);
    const glm::vec2 d = p - center;
    return std::fabs(glm::dot(d, x)) < half.x && std::fabs(glm::dot(d, z)) < half.y;
}

bool GroundRect::overlaps(const GroundRect& other) const {
    // Separating axes: the two sides of each rectangle. A small margin keeps touching edges
    // (a door against a wall, a stain along the fence) apart despite rounding.
    constexpr float kTouch = 1e-3f;
    const glm::vec2 d = other.center - center;
    for (const GroundRect* r : {this, &other})
        for (glm::vec2 dir : axes(*r))
            if (std::fabs(glm::dot(d, dir)) >= reach(*this, dir) + reach(other, dir) - kTouch) return false;
    return true;
}

bool GroundRect::within(glm::vec2 lo, glm::vec2 hi) const {
    constexpr float kTouch = 1e-3f;
    for (glm::vec2 c : corners(*this))
        if (c.x < lo.x - kTouch || c.x > hi.x + kTouch || c.y < lo.y - kTouch || c.y > hi.y + kTouch) return false;
    return true;
}

std::string GroundRect::extent() const {
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (glm::vec2 c : corners(*this)) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return "x " + number(lo.x) + " to " + number(hi.x) + ", z " + number(lo.y) + " to " + number(hi.y);
}

std::string pointText(glm::vec2 p) { return "(" + number(p.x) + ", " + number(p.y) + ")"; }

GroundRect boxRect(const LevelBox& box) { return {box.center, glm::vec2(box.size.x, box.size.z) * 0.5f, box.yaw}; }

GroundRect areaRect(const LevelArea& area) { return {area.center, area.size * 0.5f, 0.0f}; }

GroundRect padRect(glm::vec2 pad) { return {pad, glm::vec2(kTeleportPadSize * 0.5f), 0.0f}; }

GroundRect doorRect(const LevelDoor& door, glm::vec2 at) {
    return {at, glm::vec2(door.size.x, door.size.z) * 0.5f, door.yaw};
}

GroundRect vehicleRect(const LevelPlace& place) {
    return {place.position, glm::vec2(kVehicleBody.x, kVehicleBody.z) * 0.5f, place.yaw};
}

GroundRect swingSweep(const LevelSwing& swing) {
    return {{0.0f, swing.z}, {swing.strength + swing.size.x * 0.5f, swing.size.z * 0.5f}, 0.0f};
}

GroundRect gridArea(const LevelGrid& grid) {
    // Cells at x = 0, 2, 4 ... up to width, less width / 2; each block reaches a cell's half
    // size beyond its centre.
    auto span = [](int extent) {
        const float last = kGridCell * std::floor(static_cast<float>(extent) / kGridCell);
        const float lo = -static_cast<float>(extent) * 0.5f - kGridCell * 0.5f;
        const float hi = last - static_cast<float>(extent) * 0.5f + kGridCell * 0.5f;
        return glm::vec2(lo, hi);
    };
    const glm::vec2 x = span(grid.width), z = span(grid.height);
    return {{(x.x + x.y) * 0.5f, (z.x + z.y) * 0.5f}, {(x.y - x.x) * 0.5f, (z.y - z.x) * 0.5f}, 0.0f};
}
