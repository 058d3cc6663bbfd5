#include "level/Timer.h"

#include "level/Contacts.h"
#include "level/PickupTaking.h"
#include "level/Spin.h"
#include "match/TimerController.h"
#include "platform/core/GameObject.h"

Timer::Timer() { bindOperation("StopParticle", [this] { StopParticle(); }); }

void Timer::StopParticle() { stopPickupBurst(PS.get()); }

void Timer::onFrame() { spinOneFrame(transform()); }

void Timer::onTriggerEnter(qb::GameObject& other) {
    if (!isPlayerSide(other.tag)) return;
    vanishPickup(*this, Renderer.get(), PS.get());
    if (auto* countdown = TimerController::Instance.get()) countdown->AddTime(AdditionalTime);
    playCoinSound();
}
