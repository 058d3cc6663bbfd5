#pragma once
// A navigation agent: walks its object over the level's walkable mesh.
//
// Recipe:
//     auto& nav = agent.add<NavAgent>(); nav.setSpeed(2);
//     nav.setDestination(target);   // remainingDistance() is the way to go at once
//     if (nav.remainingDistance() == 0) ...   // arrived: snapped exactly onto the target
// The crowd owns the object's position while it walks (navigation advances after the frame
// calls, by speed x game time). Moving the object from game code warps the agent and keeps its
// destination. A stopped agent keeps its path and stands; a disabled one (setEnabled(false))
// stands and ignores destinations. An unreachable destination leaves it standing with a
// remaining distance above 0.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace qb {

class NavigationSystem;

class NavAgent : public Component {
public:
    float radius = 0.4f;

    void setDestination(glm::vec3 target);
    glm::vec3 destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    float remainingDistance() const;
    // Exactly remainingDistance() < limit, cheaper for agents far from their goal.
    bool remainingDistanceBelow(float limit) const;
    void setSpeed(float s);
    float speed() const { return speed_; }
    void setStopped(bool s);
    bool isStopped() const { return stopped_; }
    void warp(glm::vec3 position);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class NavigationSystem;
    int crowdId_ = -1;
    int listed_ = -1;                 // place in the navigation system's list; -1 when not in it
    NavigationSystem* nav_ = nullptr; // the system while listed (looked up once, not at every read)
    float speed_ = 3.5f;
    bool stopped_ = false;
    bool hasDestination_ = false;
    glm::vec3 destination_{0.0f};
    float remaining_ = 0.0f;          // when not in a crowd
    uint64_t poseVersion_ = ~0ull;
};

}  // namespace qb
