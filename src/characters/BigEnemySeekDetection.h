#pragma once
// The catch rule on the big enemy's detection object, in either function.
//
// Recipe: a child object of the big enemy with a trigger volume (qb::Collider, trigger = true)
// and this behaviour. On contact:
//   a free agent: caged, shown, its navigation agent disabled and speed 0, "Walk" off, popped
//     in, 50 cash, a find, the catch sound (its contact shape stays on);
//   the controlled agent, when PlayerController::instance's Cage is inactive: that Cage on,
//     PlayerController::instance disabled, "Walk" off, the Cage alone popped in to
//     (0.5, 0.9, 0.5), the match lost a second later, the catch sound.
// Limits: the big enemy goes on patrolling and catching afterwards.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class BigEnemySeekDetection : public qb::Component {
public:
    void onTriggerEnter(qb::GameObject& other) override;
};
