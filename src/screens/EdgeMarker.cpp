#include "screens/EdgeMarker.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

EdgeMarkerPlace placeEdgeMarker(glm::vec4 clip, glm::vec2 screen, const EdgeMargins& margins, float metresAway,
                                const EdgeMarkerReach& reach, double time) {
    EdgeMarkerPlace m;
    const bool ahead = clip.w > 1e-5f;
    if (ahead && std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w) return m;

    // The way toward the point from the picture's middle, in pixels: the sides of clip x and y
    // are the point's own sides of the camera, ahead of it or behind.
    glm::vec2 way = glm::vec2(clip.x, clip.y) * (0.5f * screen);
    if (glm::length(way) < 1e-6f) way = {0.0f, -1.0f};   // right behind: toward the bottom
    m.shown = true;
    m.toward = glm::normalize(way);

    // Along that way from the middle to the first edge of the rectangle inside the margins.
    const glm::vec2 low{margins.left, margins.bottom};
    const glm::vec2 high{screen.x - margins.right, screen.y - margins.top};
    const glm::vec2 middle = 0.5f * (low + high);
    const glm::vec2 half = glm::max(0.5f * (high - low), glm::vec2(0.0f));
    float reachShare = 1e9f;
    if (std::abs(m.toward.x) > 1e-6f) reachShare = std::min(reachShare, half.x / std::abs(m.toward.x));
    if (std::abs(m.toward.y) > 1e-6f) reachShare = std::min(reachShare, half.y / std::abs(m.toward.y));
    m.at = middle + m.toward * reachShare;

    const float span = std::max(reach.farthest - reach.nearest, 1e-3f);
    m.nearness = std::clamp((reach.farthest - metresAway) / span, 0.0f, 1.0f);
    m.scale = reach.smallest + (reach.largest - reach.smallest) * m.nearness;
    m.period = reach.slowest + (reach.quickest - reach.slowest) * m.nearness;
    const double phase = std::fmod(time / static_cast<double>(m.period), 1.0);
    m.pulse = 0.5f - 0.5f * static_cast<float>(std::cos(phase * glm::two_pi<double>()));
    return m;
}

glm::vec2 keepApart(glm::vec2 at, glm::vec2 other, float gap, glm::vec2 screen, const EdgeMargins& margins) {
    const glm::vec2 low{margins.left, margins.bottom};
    const glm::vec2 high{screen.x - margins.right, screen.y - margins.top};
    if (glm::length(at - other) >= gap) return at;
    // The edge `at` lies on decides which way is "along" it; at a corner, the longer way.
    const bool onSide = std::abs(at.x - low.x) < 0.5f || std::abs(at.x - high.x) < 0.5f;
    glm::vec2 along = onSide ? glm::vec2(0.0f, 1.0f) : glm::vec2(1.0f, 0.0f);
    float side = glm::dot(at - other, along);
    if (std::abs(side) < 1e-3f) side = glm::dot(0.5f * (low + high) - other, along);   // toward the middle
    if (side < 0.0f) along = -along;
    // Far enough along the edge from `other` (the other marker sits on the same line or beside it).
    const float across = glm::dot(at - other, glm::vec2(along.y, along.x));
    const float need = std::sqrt(std::max(gap * gap - across * across, 0.0f));
    glm::vec2 moved = other + along * need + glm::vec2(along.y, along.x) * across;
    moved = glm::clamp(moved, low, high);
    if (glm::length(moved - other) < gap) {
        // Run out of that edge: the corner, then down the other edge.
        const glm::vec2 corner = moved;
        const glm::vec2 turn = onSide ? glm::vec2(corner.x < 0.5f * (low.x + high.x) ? 1.0f : -1.0f, 0.0f)
                                      : glm::vec2(0.0f, corner.y < 0.5f * (low.y + high.y) ? 1.0f : -1.0f);
        const glm::vec2 d = corner - other;
        const float b = glm::dot(d, turn);
        const float c = glm::dot(d, d) - gap * gap;
        const float t = -b + std::sqrt(std::max(b * b - c, 0.0f));
        moved = glm::clamp(corner + turn * std::max(t, 0.0f), low, high);
    }
    return moved;
}
