/*
 * Watches two parts of the HUD for the frame on which each goes from hidden to shown, and acts on
 * that change alone: the first may start the fading hint, the second settles whether the early-win
 * line is visible.
 */
#include "screens/HideHint.h"

#include "match/GameController.h"
#include "match/ObjectiveController.h"
#include "platform/core/Engine.h"
#include "screens/FadingLine.h"
#include "screens/GamePlayUIController.h"
#include "screens/ScreenTuning.h"

namespace {

bool shown(const qb::GameObject* o) { return o && o->activeInHierarchy(); }

}  // namespace

void HideHint::onStart() {
    if (auto* p = HintPanel.get()) p->setActive(false);
    if (auto* line = EarlyWinLine.get()) line->gameObject().setActive(false);
}

void HideHint::onFrame() {
    auto* hud = GamePlayUIController::Instance.get();
    auto* game = GameController::Instance.get();
    if (!hud || !game) return;

    // The HUD comes up with the pre-match counter: that is a match's start.
    const bool hudShown = shown(hud->gameplayHUD.get());
    if (hudShown && !hudWasShown_ && game->GameFunction == Function::Hide)
        startRoutine(FadingLine::ShowThenFade({HintPanel, Hint}, gameObject().engine(), screenTuning().hideHint.shownFor, screenTuning().hideHint.fadeFor));
    // Stored whatever the mode, so a HUD that stays up starts the hint once, and one that goes
    // down and comes back can start it again.
    hudWasShown_ = hudShown;

    const bool completionShown = shown(hud->GameCompletionPanel.get());
    if (completionShown && !completionWasShown_) {
        auto* objective = ObjectiveController::Instance.get();
        // With a total of 8, 8 catches show the line and 7 hide it.
        const bool everyoneElseCaged = game->GameFunction == Function::Hide && objective &&
                                       objective->CurrentCatches >= objective->TotalCatches;
        if (auto* line = EarlyWinLine.get()) line->gameObject().setActive(everyoneElseCaged);
    }
    completionWasShown_ = completionShown;
}
