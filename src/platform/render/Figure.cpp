#include "platform/render/Figure.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/Transform.h"

namespace qb {
namespace {

// A small generator of the look's own (never the game's shared one: blinking must not change
// what the game draws at random).
float nextUnit(unsigned& s) {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>((s >> 8) & 0xFFFFu) / 65535.0f;
}

float wrapDegrees(float d) {
    while (d > 180.0f) d -= 360.0f;
    while (d < -180.0f) d += 360.0f;
    return d;
}

// Metres per second of smoothed pace above which a figure counts as walking, and below which
// it counts as stopped again (apart, so a wobbling pace does not flicker).
constexpr float kStartPace = 0.6f;
constexpr float kStopPace = 0.25f;

}  // namespace

void Figure::advanceLook(float dt) {
    const Transform& t = transform();
    const glm::vec3 p = t.position();
    const glm::vec3 f = t.forward();
    const float yaw = glm::degrees(std::atan2(f.x, f.z));
    if (!placed) {
        placed = true;
        lastPosition = p;
        lastYaw = yaw;
        seed = slot() * 2654435761u + 12345u;
        blinkIn = 1.0f + 3.0f * nextUnit(seed);
        stride = glm::two_pi<float>() * nextUnit(seed);
    }
    const bool slumped = slumpWhileActive.get() && slumpWhileActive->activeInHierarchy();
    slumpedAge += dt;
    releasedAge += dt;
    if (slumped && !wasSlumped) slumpedAge = 0.0f;
    if (!slumped && wasSlumped) releasedAge = 0.0f;
    wasSlumped = slumped;
    if (dt <= 0.0f) return;

    glm::vec3 moved = p - lastPosition;
    moved.y = 0.0f;
    float speed = glm::length(moved) / dt;
    if (speed > 25.0f) speed = 0.0f;   // a teleport or a warp, not a walk
    const float k = 1.0f - std::exp(-dt * 10.0f);
    pace += (speed - pace) * k;
    // Starting off or coming to a stop: a small squash that springs back (the figure's pose).
    const bool nowMoving = moving ? pace > kStopPace : pace > kStartPace;
    if (nowMoving != moving) {
        moving = nowMoving;
        squashAge = 0.0f;
    }
    squashAge += dt;
    const float turning = std::clamp(wrapDegrees(yaw - lastYaw) / dt, -720.0f, 720.0f);
    turn += (turning - turn) * k;
    // Two steps a second per metre a second of pace, kept to what short legs can do; a step
    // is half a cycle.
    const float steps = std::clamp(2.0f * pace, 1.5f, 5.5f);
    stride = std::fmod(stride + dt * steps * glm::pi<float>(), 2.0f * glm::two_pi<float>());
    blinkIn -= dt;
    blinkAge += dt;
    if (blinkIn <= 0.0f) {
        blinkAge = 0.0f;
        blinkIn = 3.0f + 2.0f * nextUnit(seed);
    }
    lastPosition = p;
    lastYaw = yaw;
}

}  // namespace qb
