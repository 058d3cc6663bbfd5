#pragma once
// The confiner: a spinning one-shot switch that traps the big enemy.
//
// Every frame it turns 5 degrees about its own up axis (per frame, not per second). The player's
// character (tag "Player" or "ControlledAgent") entering it trips it once: the switch is hidden
// and its contact shapes go off, the steered character stops walking, and the camera makes its
// back-and-forth trip to the big enemy and back to the character; the trip's first arrival traps
// the big enemy. The switch keeps spinning unseen.
//
// Recipe: on an object with a trigger qb::Collider and a qb::MeshRenderer; set Renderer. The
// level holds a big enemy and the gameplay scene a follow camera.
// Limits: without a big enemy (or a camera) the switch still vanishes and stops the character,
// but no trip is made: there is nothing to show.
#include "platform/components/MeshRenderer.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Confiner : public qb::Component {
public:
    qb::Handle<qb::MeshRenderer> Renderer;   // the visible switch

    void onFrame() override;
    void onTriggerEnter(qb::GameObject& other) override;
};
