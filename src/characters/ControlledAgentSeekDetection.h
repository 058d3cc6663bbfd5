#pragma once
// The release rule on the controlled agent's detection object: in a Hide match, touching a
// caged agent frees it (cage off, navigation on at speed 1, stop flag cleared, "Walk" on, and
// the crowd's next target point to run off to), takes one catch off the count, pays 50 cash and
// plays the release sound.
//
// Recipe: a child object of the controlled agent with a trigger volume (qb::Collider,
// trigger = true) and this behaviour.
// Limits: anything else touching the controlled agent has no effect here; an agent of no crowd
// keeps the destination it had.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class ControlledAgentSeekDetection : public qb::Component {
public:
    void onTriggerEnter(qb::GameObject& other) override;
};
