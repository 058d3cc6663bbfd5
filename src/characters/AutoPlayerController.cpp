/*
 * Turns match news into the AI seeker's state: a released Hide hunt switches detection on and
 * starts the patrol, a completion halts the walk, and a loss also switches detection off. It hears
 * this news from onEnable() until onDisable().
 */
#include "characters/AutoPlayerController.h"

#include "characters/Patrol.h"
#include "match/MatchNews.h"

qb::Handle<AutoPlayerController> AutoPlayerController::Instance;

void AutoPlayerController::onEnable() {
    Instance = this;
    constexpr auto kAiSeeker = MatchNews::Hearer::AiSeeker;
    MatchNews::huntReleased.hear(kAiSeeker, *this, [this](Function function) {
        // The news carries the match function; in Seek this seeker stays idle.
        if (function == Function::Hide) EnableAutoPlayer();
    });
    MatchNews::completing.hear(kAiSeeker, *this, [this] { MakeStatic(); });
    MatchNews::lost.hear(kAiSeeker, *this, [this] { MakeFinished(); });
}

void AutoPlayerController::onDisable() {
    // Only this seeker's own registration is cleared.
    if (Instance.get() == this) Instance.reset();
    MatchNews::forget(MatchNews::Hearer::AiSeeker, *this);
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
