#pragma once
// The discs a see-through mesh opens in, on screen: one round each of the camera's sight
// points (Camera::sightPoints), and the scene program's lines that open it.
//
// Recipe (the renderer, once per frame, and when it sets a kSeeThrough program's uniforms):
//   const qb::SightCircles circles = qb::sightCircles(view, width, height);
//   circles.apply(program);                  // uSight[], uSightCount
//
// What opens: a fragment of a mesh with a seeThrough amount a (0..1) that is nearer to the
// camera than a sight point and within its disc (sightRadius metres about the point, as seen
// from the camera) is left out with a share of a x (1 at the disc's middle, falling smoothly
// to 0 at its edge), as a 4 x 4 ordered dither: a screen-door with a soft edge. No blending,
// no sorting: the mesh stays in the opaque pass and what shows through is drawn as usual.
//
// Limits: at most Camera::kMostSightPoints discs; points behind the camera open nothing.
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Gl.h"

namespace qb {

struct SceneView;

struct SightCircles {
    // x, y: window pixels (origin bottom left); z: radius in pixels; w: the point's window depth.
    std::vector<glm::vec4> discs;
    void apply(GLuint program) const;
};

SightCircles sightCircles(const SceneView& view, int width, int height);

namespace shaders {
// Declares vSeeThrough and opens the fragment (openForSight) under SEETHROUGH; nothing otherwise.
extern const char* const kSightFragment;
}  // namespace shaders

}  // namespace qb
