#include "match/ObjectiveController.h"

#include "match/GameController.h"
#include "match/MatchNews.h"

qb::Handle<ObjectiveController> ObjectiveController::Instance;

void ObjectiveController::onCreate() { Instance = this; }

void ObjectiveController::CountUp() {
    ++CurrentCatches;
    Display();
    // Landing on the total completes; a count that steps past it (after the controlled agent's
    // capture raised it) completes nothing.
    if (CurrentCatches == TotalCatches)
        if (auto* gc = GameController::Instance.get()) gc->GameCompleted();
}

void ObjectiveController::OnCaught() { CountUp(); }

void ObjectiveController::OnFind() { CountUp(); }

void ObjectiveController::OnReleased() {
    --CurrentCatches;
    Display();
}

void ObjectiveController::OnMainAgentCaught() {
    ++CurrentCatches;
    Display();
    if (auto* gc = GameController::Instance.get()) gc->GameFailed(1);
}

bool ObjectiveController::HasCaughtEnough() const { return CurrentCatches >= CatchesToWin; }

void ObjectiveController::OnTimeOut() {
    auto* gc = GameController::Instance.get();
    if (!gc) return;
    // More than half: twice the count above the total (in 64 bits, so no count overflows).
    if (2LL * CurrentCatches > static_cast<long long>(TotalCatches)) gc->GameCompleted();
    else gc->GameFailed(0);
}

void ObjectiveController::Display() { MatchNews::catches.publish(CurrentCatches, TotalCatches); }
