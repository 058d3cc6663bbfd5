#pragma once
// What the match brought, on the completion card beside its own figures: the finds (Seek) or
// the seekers' catches (Hide) of the level's total, the cash earned in the match, and the gold
// taken. Filled once, the moment the card comes up.
//
// Recipe: canvas.add<MatchSummary>(), with the three value texts and `CatchCaption` (the word
// under the first value: "FOUND" in Seek, "CAUGHT" in Hide).
//
// Limits: the cash earned is the cash balance when the card comes up less the balance when the
// match began (the HUD came up); it reads the wallets, the objective and the match only.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/UI.h"

class MatchSummary : public qb::Component {
public:
    qb::Handle<qb::UIText> Catches;        // "5 / 8"
    qb::Handle<qb::UIText> CatchCaption;   // "FOUND" or "CAUGHT"
    qb::Handle<qb::UIText> CashEarned;     // "+120"
    qb::Handle<qb::UIText> GoldTaken;      // "+3"

    void onFrame() override;

private:
    void fill();

    bool hudWasShown_ = false;
    bool cardWasShown_ = false;
    int cashAtStart_ = 0;
};
