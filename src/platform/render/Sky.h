#pragma once
// The sky behind a scene: a gradient from `horizon` at eye level to `top` straight up, with a
// few soft clouds drifting. The first active Sky is drawn behind everything wherever the
// camera sees above the land; far things fade into its horizon colour.
//
// Recipe: e.createObject("Sky").add<qb::Sky>().top = {0.25f, 0.5f, 0.9f, 1};
//
// Limits: one sky per frame; it does not light anything (the light and the ambient do).
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace qb {

class Sky : public Component {
public:
    glm::vec4 top{0.3f, 0.55f, 0.92f, 1.0f};
    glm::vec4 horizon{0.78f, 0.9f, 0.98f, 1.0f};
    float clouds = 1.0f;   // 0 = a clear sky, 1 = a few clouds
};

}  // namespace qb
