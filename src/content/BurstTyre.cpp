#include "content/BurstTyre.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void BurstTyre::onAfterFrame() {
    if (burst_) return;
    const qb::Collider* wheel = Wheel.get();
    if (!wheel || wheel->radius >= restRadius * 0.99f) return;
    burst_ = true;
    // Squashed upright and spread along the road, and lowered so it still meets the ground.
    qb::Transform& t = transform();
    t.setLocalScale({kFlatHeight, 1.0f, kBulge});
    glm::vec3 p = t.localPosition();
    p.y -= restRadius * (1.0f - kFlatHeight);
    t.setLocalPosition(p);
    if (auto* puff = Puff.get()) puff->play();
}
