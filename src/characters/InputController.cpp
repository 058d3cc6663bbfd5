#include "characters/InputController.h"

#include <algorithm>
#include <cmath>

#include "characters/MatchState.h"
#include "platform/core/Engine.h"
#include "platform/input/Keys.h"
#include "platform/input/Pointer.h"
#include "platform/input/Screen.h"

qb::Handle<InputController> InputController::Instance;

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kHeadingTurn = 270.0f;   // added so that a drag upward faces local +Z
constexpr int kFullThrottleShare = 8;    // full throttle at one eighth of the screen width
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
    keysInvalid_ = true;   // cleared once a frame in play sees every steering key let go
    DragDistance = 0.0f;
}

void InputController::onFrame() {
    qb::Engine& e = gameObject().engine();
    const qb::Pointer& pointer = e.service<qb::Pointer>();
    const glm::vec3 at = pointer.position();

    if (match::isPaused()) {
        // A held match keeps every value, but a finger put down meanwhile (during the Seek
        // 3-2-1, or a camera glide) is remembered: its anchor was never taken.
        if (pointer.wentDown()) downWhileHeld_ = true;
        else if (pointer.wentUp()) downWhileHeld_ = false;
        return;
    }
    // Still down when the match goes on, that touch steers nothing until it is lifted and put
    // down again, as after a glide: never a heading from a stale anchor or the screen's corner.
    if (downWhileHeld_ && pointer.held() && !pointer.wentDown()) MakeClickInvalid();
    downWhileHeld_ = false;
    if (pointer.wentDown()) {
        DragDistance = 0.0f;
        Invalid = false;
        InitialPos = at;
        CurrentPos = at;
    }
    if (pointer.held() && !Invalid) {
        CurrentPos = at;
        // Whole pixels, as the screen width divided in integers.
        const int reach = e.service<qb::Screen>().width() / kFullThrottleShare;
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
        keysSteer_ = keysInvalid_ = false;
        return;
    }
    if (keysInvalid_) return;
    keysSteer_ = true;
    DragDistance = std::clamp(steer.throttle, 0.0f, 1.0f);
    ViewAngle = std::atan2(steer.direction.y, steer.direction.x) * kRadToDeg + kHeadingTurn;
}
