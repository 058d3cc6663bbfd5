/*
 * Counts TotalTime down in a routine, publishes each new value and, at the end, picks the match
 * result by the player's side. The loop rereads TotalTime on every pass, so a change made by
 * AddTime counts at once. Stopping the routine also prevents its time-out decision.
 */
#include "match/TimerController.h"

#include <climits>

#include "audio/Sounds.h"
#include "match/GameController.h"
#include "match/MatchNews.h"
#include "match/ObjectiveController.h"

qb::Handle<TimerController> TimerController::Instance;

namespace {
std::string twoDigits(int n) { return (n <= 9 ? "0" : "") + std::to_string(n); }
}  // namespace

void TimerController::onCreate() { Instance = this; }

void TimerController::StartTimer() { startRoutine(TimeCounter()); }

void TimerController::StopTimer() { stopAllRoutines(); }

void TimerController::AddTime(int seconds) {
    // No upper limit in play; only the int range itself stops it.
    long long t = static_cast<long long>(TotalTime) + seconds;
    // The 64-bit sum is clamped here because signed int overflow would be undefined.
    TotalTime = t > INT_MAX ? INT_MAX : (t < INT_MIN ? INT_MIN : static_cast<int>(t));
}

std::string TimerController::TimeText(int totalSeconds) {
    // 125 gives 2 and 5, shown as "02 : 05".
    return twoDigits(totalSeconds / 60) + " : " + twoDigits(totalSeconds % 60);
}

void TimerController::Display() { MatchNews::timeLeft.publish(TotalTime); }

qb::Routine TimerController::TimeCounter() {
    // The first check comes at once, without a tick; every later one follows a tick.
    while (TotalTime > 0) {
        TotalTime -= 1;
        Display();
        // The last second passes with TotalTime already 0, so AddTime(5) during it keeps the loop
        // going and 4 is shown next.
        co_await qb::waitSeconds(1.0);
        if (auto* sounds = Sounds::Instance.get()) sounds->OnTimeClockSound(true, 1.0f);
    }
    TimeOut();
}

void TimerController::TimeOut() {
    auto* gc = GameController::Instance.get();
    if (!gc) return;
    if (gc->GameFunction == Function::Hide) {
        gc->GameCompleted();
        return;
    }
    auto* objective = ObjectiveController::Instance.get();
    // Without a catch counter, a Seek time-out counts as failed.
    if (objective && objective->HasCaughtEnough()) gc->GameCompleted();
    else gc->GameFailed(0);
}
