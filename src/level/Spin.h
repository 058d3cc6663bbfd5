#pragma once
// The spin of pickups and of the confiner: a fixed turn per frame about the object's own up
// axis (ObjectTuning::spinDegreesPerFrame), so it turns faster at higher frame rates (as shipped
// 300 degrees per second at 60 fps, 150 at 30).
#include "level/ObjectTuning.h"
#include "platform/core/Transform.h"

inline void spinOneFrame(qb::Transform& t) {
    t.rotateLocal(glm::vec3(0.0f, 1.0f, 0.0f), objectTuning().spinDegreesPerFrame);
}
