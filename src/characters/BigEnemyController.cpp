/*
 * Hunt-release news switches the detection object on and starts the shared patrol routine, which
 * checks stuck_ at the start of each cycle until MakeStuck() sets it.
 */
#include "characters/BigEnemyController.h"

#include "characters/CharacterTuning.h"
#include "characters/Patrol.h"
#include "match/MatchNews.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

qb::Handle<BigEnemyController> BigEnemyController::Instance;

namespace {
}

void BigEnemyController::onCreate() {
    Instance = this;
    MatchNews::huntReleased.hear(MatchNews::Hearer::BigEnemy, *this, [this](Function) { EnableBigEnemy(); });
}

void BigEnemyController::EnableBigEnemy() {
    if (auto* d = DetectionObject.get()) d->setActive(true);
    startRoutine(UpdateTarget());
}

qb::Routine BigEnemyController::UpdateTarget() {
    // Reads stuck_ through this on each call, so a trap sprung mid-walk still counts.
    return Patrol(agent, animator, [this] { return stuck_; });
}

// On its own this is temporary: a patrol still running clears the stop flag and sets "Walk" again
// at its next cycle.
void BigEnemyController::MakeStatic() {
    if (auto* nav = agent.get()) nav->setStopped(true);
    if (auto* a = animator.get()) a->setBool("Walk", false);
}

void BigEnemyController::MakeFinished() {
    if (auto* d = DetectionObject.get()) d->setActive(false);
}

void BigEnemyController::MakeStuck() {
    // Makes the stop below last, since Patrol returns before choosing another destination.
    stuck_ = true;
    MakeStatic();
    if (auto* cage = Cage.get()) {
        cage->setActive(true);
        gameObject().engine().service<qb::Tweens>().popIn(*cage, characterTuning().catches.bigEnemyCage);
    }
    if (auto* d = DetectionObject.get()) d->setActive(false);
}
