#include "screens/SeekHint.h"

#include "platform/core/Engine.h"
#include "screens/FadingLine.h"
#include "screens/MatchPhase.h"
#include "screens/ScreenTuning.h"

void SeekHint::onStart() {
    if (auto* p = HintPanel.get()) p->setActive(false);
}

void SeekHint::onFrame() {
    auto* hud = GamePlayUIController::Instance.get();
    auto* game = GameController::Instance.get();
    if (!hud || !game) return;
    // The objective line comes up the moment the seeker is let go: that is the hunt's start.
    const bool objective = match_phase::shown(hud->levelDetailsTextOParent.get());
    const FadingLine line{HintPanel, Hint};
    if (objective && !objectiveWasShown_ && game->GameFunction == Function::Seek)
        startRoutine(FadingLine::ShowThenFade(line, gameObject().engine(), screenTuning().seekHint.shownFor, screenTuning().seekHint.fadeFor));
    objectiveWasShown_ = objective;
    // A result ends it at once: the panel is what matters now.
    if (match_phase::resultShown(*hud)) {
        stopAllRoutines();
        line.hide();
    }
}

