/*
 * Computes x afresh from game time each frame instead of adding steps, so the frame rate changes
 * neither the path nor the pace.
 */
#include "level/ObstacleAnimation.h"

#include <cmath>

#include "platform/core/Engine.h"

void ObstacleAnimation::onStart() { randomOffset = gameObject().engine().random().range(0.0f, 2.0f); }

void ObstacleAnimation::onFrame() {
    const double t = gameObject().engine().time();
    glm::vec3 p = transform().position();
    p.x = static_cast<float>(std::sin(t * speed + randomOffset) * strength);
    transform().setPosition(p);
}
