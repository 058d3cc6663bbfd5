/*
 * Passes the pickup's seconds to the match countdown, if one exists.
 */
#include "level/Timer.h"

#include "match/TimerController.h"

void Timer::Give(qb::GameObject&) {
    if (auto* countdown = TimerController::Instance.get()) countdown->AddTime(AdditionalTime);
}
