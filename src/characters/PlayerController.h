#pragma once
// The steered character: the player's seeker (tag "Player") or the controlled agent (tag
// "ControlledAgent").
//
// Recipe: put it on the character's root object together with a qb::CharacterMover and set
// _charController, _animator, Cage, DetectionObject (and footPrintController once the level
// objects exist). Every physics step, while the match runs (GameMode Play), it
//   1. applies its fall (v_velocity.y, reset to 0 when grounded, else lowered by gravity x step),
//   2. takes this step's move along the heading of the previous step (forward x DragDistance),
//   3. turns at once to yaw = -InputController::ViewAngle,
//   4. moves by v_movement x moveSpeed x step and sets "Walk" (and the step sound) by the throttle.
// The one enabled last is `instance`, and hears the match's news (MatchNews.h) as the player's
// character: EnablePlayer() when a Seek match lets the seeker go, MakeDance() on a win,
// MakeFinished() on a loss. Disabling the behaviour (a caught character) stops all
// of this: no moves, no turns.
// Limits: no turning rate, no acceleration; the mover's collisions are the platform's.
#include <glm/glm.hpp>

#include "platform/components/Animator.h"
#include "platform/components/CharacterMover.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class FootPrintController;

class PlayerController : public qb::Component {
public:
    // The PlayerController enabled last; never cleared (tests absent once its object is gone).
    static qb::Handle<PlayerController> instance;

    qb::Handle<qb::CharacterMover> _charController;   // moves the character with collisions
    qb::Handle<qb::Animator> _animator;               // "Walk", "Swim", "Win", playback speed
    glm::vec3 v_movement{0.0f};    // this step's direction: forward x DragDistance (length 0..1)
    glm::vec3 v_velocity{0.0f};    // fall: y is world units moved per step (<= 0); x, z stay 0
    // The numbers named below (hideSpeed, swimSlowdown, ...) are CharacterTuning::Player's.
    float moveSpeed = 0.0f;        // world units per second at full throttle (BaseSpeed()); hideSpeed when made
    float gravity = 0.0f;          // world units per step, gained per second of falling; set at the start
    qb::Handle<FootPrintController> footPrintController;   // the character's footprint emitter
    qb::Handle<qb::GameObject> Cage;              // the character's cage (inactive = free)
    qb::Handle<qb::GameObject> DetectionObject;   // trigger volume + catch rule, on while it may catch
    bool isFast = false;           // a speed burst is running
    float originalMoveSpeed = 0.0f;   // moveSpeed when the running burst began

    // Speed of the match's function: hideSpeed or seekSpeed.
    static float BaseSpeed();

    void EnablePlayer();   // detection on; moveSpeed = base speed (drops swim or burst changes)
    void MakeStatic();     // "Walk" off and the step sound halted; steering goes on
    void MakeDance();      // "Win" on
    void MakeFinished();   // MakeStatic, then detection off
    void MakeSwim();       // slower by swimSlowdown, "Swim" on (not guarded against repetition)
    void StopSwim();       // "Swim" off, the slowdown given back
    void MakeFast();       // a speed burst, unless one is running (never extended)

    qb::Routine ChangeSpeed();   // the burst: faster, a quicker animation, for burstSeconds

    PlayerController();
    void onEnable() override;
    void onStart() override;
    void onPhysicsStep() override;
};
