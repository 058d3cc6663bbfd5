/*
 * Takes a reading of the cash when the HUD appears and fills the card's texts when the completion
 * card appears, the cash figure being the difference between the two moments. Both are caught by
 * comparing this frame's visibility with the last one's.
 */
#include "screens/MatchSummary.h"

#include <string>

#include "economy/CashController.h"
#include "economy/GoldController.h"
#include "match/ObjectiveController.h"
#include "screens/MatchPhase.h"

namespace {

void setText(const qb::Handle<qb::UIText>& t, const std::string& s) {
    if (auto* text = t.get()) text->text = s;
}

int cashBalance() {
    auto* cash = CashController::Instance.get();
    return cash ? cash->balance() : 0;
}

}  // namespace

void MatchSummary::onFrame() {
    auto* hud = GamePlayUIController::Instance.get();
    if (!hud) return;
    const bool hudShown = match_phase::shown(hud->gameplayHUD.get());
    if (hudShown && !hudWasShown_) cashAtStart_ = cashBalance();
    hudWasShown_ = hudShown;
    const bool cardShown = match_phase::shown(hud->GameCompletionPanel.get());
    if (cardShown && !cardWasShown_) fill();
    cardWasShown_ = cardShown;
}

void MatchSummary::fill() {
    const auto* game = GameController::Instance.get();
    const auto* objective = ObjectiveController::Instance.get();
    const bool seek = game && game->GameFunction == Function::Seek;
    // Without an objective the text keeps what it held; the other three are written regardless.
    if (objective)
        setText(Catches, std::to_string(objective->CurrentCatches) + " / " + std::to_string(objective->TotalCatches));
    setText(CatchCaption, seek ? "FOUND" : "CAUGHT");
    // Cash is never taken during a match, but a balance changed elsewhere must not show a minus.
    const long long earned = static_cast<long long>(cashBalance()) - cashAtStart_;
    // From 100 at the start, 220 now gives "+120" and 80 gives "+0". The subtraction is done in 64
    // bits, so two far-apart balances can't overflow an int.
    setText(CashEarned, "+" + std::to_string(earned > 0 ? earned : 0));
    const auto* gold = GoldController::Instance.get();
    setText(GoldTaken, "+" + std::to_string(gold ? gold->levelGold : 0));
}
