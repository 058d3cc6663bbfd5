#include "characters/AutoPlayerController.h"

#include "characters/Patrol.h"

qb::Handle<AutoPlayerController> AutoPlayerController::Instance;

void AutoPlayerController::onEnable() { Instance = this; }

void AutoPlayerController::onDisable() {
    // Only this seeker's own registration is cleared.
    if (Instance.get() == this) Instance.reset();
}

void AutoPlayerController::EnableAutoPlayer() {
    if (auto* d = DetectionObject.get()) d->setActive(true);
    startRoutine(UpdateTarget());
}

qb::Routine AutoPlayerController::UpdateTarget() { return Patrol(agent, animator); }

void AutoPlayerController::MakeStatic() {
    if (auto* nav = agent.get()) nav->setStopped(true);
    if (auto* a = animator.get()) a->setBool("Walk", false);
}

void AutoPlayerController::MakeFinished() {
    MakeStatic();
    if (auto* d = DetectionObject.get()) d->setActive(false);
}
