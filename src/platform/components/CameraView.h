#pragma once
// Where a point of the world shows on screen through a camera, as the renderer draws it: the
// camera looks along its object's forward (+Z) with +X to the right, its vertical field of view
// and clip distances its own.
//
// Recipe:
//   const glm::mat4 vp = qb::cameraViewProjection(camera, width / float(height));
//   const glm::vec4 clip = vp * glm::vec4(point, 1.0f);   // on screen when w > 0 and |x|, |y| <= w
//
// Limits: the camera's shake and other looks added while drawing are not included.
#include <glm/glm.hpp>

namespace qb {

class Camera;

glm::mat4 cameraViewProjection(const Camera& camera, float aspect);

}  // namespace qb
