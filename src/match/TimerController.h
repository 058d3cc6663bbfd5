#pragma once
// The match countdown: whole seconds, shown as "MM : SS", a clock tick every second, and the
// time-out decision.
//
// Recipe: one per gameplay scene. The match set-up writes TotalTime; OnCounterBetween calls
// StartTimer() once. The countdown shows TotalTime - 1 at once, then one second less after
// every tick (with the clock sound), and when the time is used up decides the match: Hide is
// completed; Seek is completed when the catch counter has caught enough, else failed at the next
// frame. Completion calls StopTimer(); the failure routine stops the timer's routines itself.
//
// So a countdown of T seconds shows T - 1 at its start, "00 : 00" after T - 1 s, and decides
// after T s with the T-th tick; T <= 0 is decided at once with nothing shown and no tick.
//
// Limits: nothing restarts it within a match. AddTime has no upper limit (beyond the largest
// int, where it stops) and may make the time negative, in which case the next tick decides.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class TimerController : public qb::Component {
public:
    // The countdown; set when created.
    static qb::Handle<TimerController> Instance;

    int TotalTime = 0;   // seconds remaining; from the level at set-up, -1 per tick

    void StartTimer();            // starts the countdown routine
    void StopTimer();             // stops it; no decision is made
    void AddTime(int seconds);    // TotalTime += seconds (pickups, other callers)
    void Display();               // publishes TotalTime (MatchNews::timeLeft) for the HUD

    qb::Routine TimeCounter();

    // "MM : SS": minutes = seconds / 60, seconds mod 60, each with a leading "0" when 9 or less;
    // minutes are not limited to two digits (6000 gives "100 : 00").
    static std::string TimeText(int totalSeconds);

    void onCreate() override;

private:
    void TimeOut();   // the decision when the time is used up
};
