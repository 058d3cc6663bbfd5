#pragma once
// Turns the primary pointer into a throttle and a heading for the steered character.
//
// Recipe: one InputController on an object of the gameplay scene. Every frame it reads the
// pointer (qb::Pointer) and the screen width (qb::Screen); the steered character's
// PlayerController reads DragDistance and ViewAngle in every physics step.
//   - The point where the finger went down is the anchor; it never follows the finger.
//   - Throttle = drag length / (screen width / fullThrottleShare, whole pixels), clamped to
//     [0, 1] (CharacterTuning::Player's share; 8 as shipped).
//   - Heading = atan2(dy, dx) in degrees + 270 (a drag toward the top of the screen gives 360,
//     which the character turns into a yaw of -360 = facing local +Z; to the right 270, a yaw
//     of -270 = facing local +X; a finger held on its anchor also gives 270).
//   - While the match is held (GameMode Pause) nothing is read and every value keeps. A
//     finger down through the hold (the Seek 3-2-1, a camera glide or trip, whose start also
//     calls MakeClickInvalid) steers from the first frame in play, its anchor taken where the
//     finger is then: no lifting and putting down again.
//   - Keys and a gamepad's stick (qb::Keys) steer as a drag of the same direction and length
//     would, whenever no finger is down: a held key is a finger held, its release the lift.
//     MakeClickInvalid stops them for the frame; a key held through a hold steers on once the
//     match goes on, as a finger does.
// Limits: one finger only; it does not move anything itself.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class InputController : public qb::Component {
public:
    static qb::Handle<InputController> Instance;   // set when created

    glm::vec3 InitialPos{0.0f};   // screen pixels: the anchor, where the current touch went down
    glm::vec3 CurrentPos{0.0f};   // screen pixels: latest position of the current touch
    float DragDistance = 0.0f;    // throttle, 0..1; 0 while no touch steers
    float ViewAngle = 0.0f;       // degrees; keeps its last value after the finger is lifted
    bool Invalid = false;         // the current touch may no longer steer

    // The current touch stops steering; still down at the next frame in play, it steers again
    // from where it is then (called when the camera starts a glide or a trip).
    void MakeClickInvalid();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

private:
    void steerWithKeys();
    bool keysSteer_ = false;         // the keys or the stick are steering now
    bool heldThroughHold_ = false;   // a finger was down in the last frame of a held match
};
