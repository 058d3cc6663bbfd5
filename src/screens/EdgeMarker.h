#pragma once
// Where the marker of a seeker out of the picture goes: on the screen's edge (inside a margin),
// on the line from the screen's middle toward the seeker, bigger and pulsing faster the nearer
// the seeker is to the hider. A seeker in the picture gets no marker.
//
// Recipe:
//   const glm::vec4 clip = viewProjection * glm::vec4(seekerChest, 1.0f);
//   EdgeMarkerPlace m = placeEdgeMarker(clip, {width, height}, margins, metresAway, reach, time);
//   if (m.shown) ... draw at m.at (pixels, origin bottom-left), pointing along m.toward
//
// A point behind the camera is off screen; its marker sits on the side of the camera it lies
// on (for a camera looking down on the ground, a point behind it is below the picture).
//
// Limits: pure arithmetic; the caller projects and draws.
#include <glm/glm.hpp>

struct EdgeMargins {
    float left = 0, right = 0, bottom = 0, top = 0;   // pixels kept clear inside each edge
};

// How the marker grows and quickens with nearness: at its largest and quickest `nearest`
// metres away or closer, at its smallest and slowest from `farthest` metres on.
struct EdgeMarkerReach {
    float nearest = 3.0f, farthest = 25.0f;   // metres
    float smallest = 0.7f, largest = 1.35f;   // scale
    float slowest = 1.2f, quickest = 0.35f;   // seconds per pulse
};

struct EdgeMarkerPlace {
    bool shown = false;         // the point is out of the picture
    glm::vec2 at{0.0f};         // the marker's middle, pixels from the bottom left
    glm::vec2 toward{0.0f};     // unit: the way from the marker to the point, on screen
    float nearness = 0.0f;      // 0 at `farthest` or beyond, 1 at `nearest` or closer
    float scale = 1.0f;
    float period = 1.0f;        // seconds per pulse
    float pulse = 0.0f;         // 0..1, the pulse's strength now
};

EdgeMarkerPlace placeEdgeMarker(glm::vec4 clip, glm::vec2 screen, const EdgeMargins& margins, float metresAway,
                                const EdgeMarkerReach& reach, double time);

// `at` moved along its edge, away from `other`, until the two are at least `gap` pixels apart
// (two seekers off the same way would hide one marker under the other), kept inside the
// margins: past a corner it carries on along the next edge.
glm::vec2 keepApart(glm::vec2 at, glm::vec2 other, float gap, glm::vec2 screen, const EdgeMargins& margins);
