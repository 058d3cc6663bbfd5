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
