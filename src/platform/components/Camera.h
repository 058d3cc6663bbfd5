#pragma once
// The main camera: the renderer draws the scene through the first active one.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace qb {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;   // vertical, degrees
    float nearClip = 0.3f, farClip = 300.0f;
    glm::vec4 background{0.55f, 0.78f, 0.95f, 1.0f};
    // World points the view keeps in sight: a mesh with a seeThrough amount opens round each
    // of them (a disc of sightRadius metres about it, on screen) where it is nearer than the
    // point. The renderer uses the first kMostSightPoints.
    static constexpr int kMostSightPoints = 6;
    std::vector<glm::vec3> sightPoints;
    float sightRadius = 1.3f;
};

// The scene's sun: a directional light, with shadows when asked.
class Light : public Component {
public:
    glm::vec3 color{1.0f, 0.97f, 0.9f};
    float intensity = 1.0f;
    bool shadows = true;   // the light's direction is its object's forward
};

}  // namespace qb
