#pragma once
// A catch rule for any authored detection object: exactly the rules of PlayerSeekDetection
// (find hidden agents in Seek; catch agents and the controlled agent in Hide).
//
// Recipe: a trigger volume (qb::Collider, trigger = true) and this behaviour on one object.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class SeekDetection : public qb::Component {
public:
    void onTriggerEnter(qb::GameObject& other) override;
};
