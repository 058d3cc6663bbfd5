#pragma once
// The catch counter of the gameplay scene.
//
// Recipe: one per gameplay scene. The match set-up writes TotalCatches and CatchesToWin; the
// catch rules report every catch (OnCaught, Hide), find (OnFind, Seek, and the big enemy's
// catches), release (OnReleased) and the controlled agent's capture (OnMainAgentCaught). Every
// change is published (MatchNews::catches) for the HUD's "count / total" display. Callers test
// Instance before each call.
//
// What it decides: the count landing exactly on TotalCatches through OnCaught/OnFind completes
// the match at once (stepping past it completes nothing); the controlled agent's capture fails
// it one second later. The timer asks HasCaughtEnough() when a Seek countdown runs out.
//
// Limits: counts are not bounded (they may pass TotalCatches or go below zero); late catches
// after the end still count and refresh the display, and the match controller ignores a second end.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class ObjectiveController : public qb::Component {
public:
    // The catch counter; set when created.
    static qb::Handle<ObjectiveController> Instance;

    int TotalCatches = 0;     // characters: set at set-up from the level's TotalCatches
    int CurrentCatches = 0;   // characters in a cage now; never reset by code
    int CatchesToWin = 0;     // characters: set at set-up from the level's WinningCatches

    void OnCaught();            // a seeker caged a crowd member (Hide): +1, may complete
    void OnFind();              // a hidden crowd member found, or the big enemy's catch: +1, may complete
    void OnReleased();          // the controlled agent freed a crowd member: -1
    void OnMainAgentCaught();   // the controlled agent caged: +1, failure one second later
    bool HasCaughtEnough() const;   // CurrentCatches >= CatchesToWin
    void OnTimeOut();           // completes when more than half of the total is caught, else fails
    void Display();             // publishes CurrentCatches and TotalCatches for the HUD's display

    void onCreate() override;

private:
    void CountUp();   // +1, display, completion when the count lands on TotalCatches
};
