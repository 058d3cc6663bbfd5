#include "characters/InputController.h"

#include <algorithm>
#include <cmath>

#include "characters/CharacterTuning.h"
#include "characters/MatchState.h"
#include "platform/core/Engine.h"
#include "platform/input/Keys.h"
#include "platform/input/Pointer.h"
#include "platform/input/Screen.h"

qb::Handle<InputController> InputController::Instance;

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kHeadingTurn = 270.0f;   // added so that a drag upward faces local +Z
}  // namespace

void InputController::onCreate() { Instance = this; }

void InputController::onStart() {
    InitialPos = glm::vec3(0.0f);
    CurrentPos = glm::vec3(0.0f);
    DragDistance = 0.0f;
    ViewAngle = 0.0f;
}

void InputController::MakeClickInvalid() {
    Invalid = true;
    DragDistance = 0.0f;
}

void InputController::onFrame() {
    qb::Engine& e = gameObject().engine();
    const qb::Pointer& pointer = e.service<qb::Pointer>();
    const glm::vec3 at = pointer.position();

    if (match::isPaused()) {
        // A held match keeps every value; a finger down through it (the Seek 3-2-1, a camera
        // glide) is remembered, to steer from where it is once the match goes on.
        heldThroughHold_ = pointer.held();
        return;
    }
    // A finger held through the hold, or through a camera move that stopped it, steers from
    // the first frame in play, its anchor taken where it is now: lifting and putting it down
    // again would read as controls that do not answer.
    if ((heldThroughHold_ || Invalid) && pointer.held() && !pointer.wentDown()) {
        Invalid = false;
        DragDistance = 0.0f;
        InitialPos = at;
        CurrentPos = at;
    }
    heldThroughHold_ = false;
    if (pointer.wentDown()) {
        DragDistance = 0.0f;
        Invalid = false;
        InitialPos = at;
        CurrentPos = at;
    }
    if (pointer.held() && !Invalid) {
        CurrentPos = at;
        // Whole pixels, as the screen width divided in integers.
        const int reach = e.service<qb::Screen>().width() / characterTuning().player.fullThrottleShare;
        const float drag = glm::distance(InitialPos, at);
        // A screen narrower than 8 pixels has no reach: any drag is full throttle, none is 0.
        const float share = reach > 0 ? drag / static_cast<float>(reach) : (drag > 0.0f ? 1.0f : 0.0f);
        DragDistance = std::clamp(share, 0.0f, 1.0f);
        ViewAngle = std::atan2(CurrentPos.y - InitialPos.y, CurrentPos.x - InitialPos.x) * kRadToDeg + kHeadingTurn;
    }
    if (pointer.wentUp()) DragDistance = 0.0f;
    if (!pointer.held()) steerWithKeys();
}

// Keys and the stick are a finger that needs no anchor: their direction is the drag's.
void InputController::steerWithKeys() {
    const qb::Keys* keys = gameObject().engine().findService<qb::Keys>();
    const qb::Steer steer = keys ? keys->steering() : qb::Steer{};
    if (steer.throttle <= 0.0f) {
        if (keysSteer_) DragDistance = 0.0f;   // the lift
        keysSteer_ = false;
        return;
    }
    // Held through a hold or a camera move, a key steers on as soon as the match goes on.
    keysSteer_ = true;
    DragDistance = std::clamp(steer.throttle, 0.0f, 1.0f);
    ViewAngle = std::atan2(steer.direction.y, steer.direction.x) * kRadToDeg + kHeadingTurn;
}
