/*
 * Multiplies a left-handed view, built from the object's position, forward and up, by a
 * perspective projection whose depth runs from -1 to 1.
 */
#include "platform/components/CameraView.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/components/Camera.h"
#include "platform/core/GameObject.h"

namespace qb {

glm::mat4 cameraViewProjection(const Camera& camera, float aspect) {
    const Transform& t = camera.transform();
    const glm::vec3 eye = t.position();
    const glm::mat4 view = glm::lookAtLH(eye, eye + t.forward(), t.up());
    // Keeps the depth range above zero, since the projection divides by it: near 0.3 with far 0.2
    // gives far 0.31.
    const float farClip = std::max(camera.farClip, camera.nearClip + 0.01f);
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(glm::clamp(camera.fieldOfView, 1.0f, 179.0f)),
                                                       std::max(aspect, 1e-3f), camera.nearClip, farClip);
    return projection * view;
}

}  // namespace qb
