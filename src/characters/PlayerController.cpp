#include "characters/PlayerController.h"

#include "audio/Sounds.h"
#include "characters/CharacterTuning.h"
#include "characters/InputController.h"
#include "characters/MatchState.h"
#include "match/MatchNews.h"
#include "platform/core/Engine.h"

qb::Handle<PlayerController> PlayerController::instance;

namespace {
const CharacterTuning::Player& tuning() { return characterTuning().player; }

void stepSound(bool on) {
    if (auto* s = Sounds::Instance.get()) s->OnStepSound(on);
}
}  // namespace

float PlayerController::BaseSpeed() {
    return match::function() == Function::Seek ? tuning().seekSpeed : tuning().hideSpeed;
}

PlayerController::PlayerController() : moveSpeed(tuning().hideSpeed) {}

void PlayerController::onEnable() {
    instance = this;
    // The character the player steers now: the seeker in Seek, the controlled agent in Hide.
    constexpr auto kPlayer = MatchNews::Hearer::Player;
    MatchNews::huntReleased.hear(kPlayer, *this, [this](Function function) {
        if (function == Function::Seek) EnablePlayer();
    });
    MatchNews::won.hear(kPlayer, *this, [this](int) { MakeDance(); });
    MatchNews::lost.hear(kPlayer, *this, [this] { MakeFinished(); });
}

void PlayerController::onStart() {
    gravity = tuning().gravity;
    moveSpeed = BaseSpeed();
}

void PlayerController::EnablePlayer() {
    if (auto* d = DetectionObject.get()) d->setActive(true);
    moveSpeed = BaseSpeed();
}

void PlayerController::MakeStatic() {
    if (auto* a = _animator.get()) a->setBool("Walk", false);
    stepSound(false);
}

void PlayerController::MakeDance() {
    if (auto* a = _animator.get()) a->setBool("Win", true);
}

void PlayerController::MakeFinished() {
    MakeStatic();
    if (auto* d = DetectionObject.get()) d->setActive(false);
}

void PlayerController::MakeSwim() {
    moveSpeed -= tuning().swimSlowdown;
    if (auto* a = _animator.get()) a->setBool("Swim", true);
}

void PlayerController::StopSwim() {
    if (auto* a = _animator.get()) a->setBool("Swim", false);
    moveSpeed += tuning().swimSlowdown;
}

void PlayerController::MakeFast() {
    if (isFast) return;   // a running burst is neither restarted nor extended
    startRoutine(ChangeSpeed());
}

qb::Routine PlayerController::ChangeSpeed() {
    originalMoveSpeed = moveSpeed;
    isFast = true;
    moveSpeed += tuning().burstGain;
    if (auto* a = _animator.get()) a->speed = tuning().burstAnimSpeed;
    co_await qb::waitSeconds(tuning().burstSeconds);
    // The saved speed comes back whatever changed meanwhile (a swim change made during the
    // burst is lost).
    moveSpeed = originalMoveSpeed;
    if (auto* a = _animator.get()) a->speed = 1.0f;
    isFast = false;
}

void PlayerController::onPhysicsStep() {
    if (match::isPaused()) return;   // held: no move, no turn, no fall
    const float dt = static_cast<float>(gameObject().engine().deltaTime());
    qb::CharacterMover* mover = _charController.get();
    auto* input = InputController::Instance.get();
    const float throttle = input ? input->DragDistance : 0.0f;
    const float heading = input ? input->ViewAngle : 0.0f;

    if (mover && mover->isGrounded()) v_velocity.y = 0.0f;
    else v_velocity.y -= gravity * dt;
    // The fall is a displacement per step, not a velocity.
    if (mover) mover->move(v_velocity);

    // This step's move follows the heading of the step before; the turn below is for the next.
    v_movement = transform().forward() * throttle;
    transform().setLocalEulerAngles(glm::vec3(0.0f, -heading, 0.0f));
    if (mover) mover->move(v_movement * moveSpeed * dt);

    const bool walking = throttle > 0.0f;
    if (auto* a = _animator.get()) a->setBool("Walk", walking);
    stepSound(walking);
}
