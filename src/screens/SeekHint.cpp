#include "screens/SeekHint.h"

#include "platform/core/Engine.h"
#include "screens/MatchPhase.h"

namespace {

constexpr float kPanelAlpha = 0.85f;   // the HUD's panels' own see-through dark

}  // namespace

void SeekHint::onStart() {
    if (auto* p = HintPanel.get()) p->setActive(false);
}

void SeekHint::onFrame() {
    auto* hud = GamePlayUIController::Instance.get();
    auto* game = GameController::Instance.get();
    if (!hud || !game) return;
    // The objective line comes up the moment the seeker is let go: that is the hunt's start.
    const bool objective = match_phase::shown(hud->levelDetailsTextOParent.get());
    if (objective && !objectiveWasShown_ && game->GameFunction == Function::Seek) startRoutine(ShowHint());
    objectiveWasShown_ = objective;
    // A result ends it at once: the panel is what matters now.
    if (match_phase::resultShown(*hud)) {
        stopAllRoutines();
        if (auto* p = HintPanel.get()) p->setActive(false);
    }
}

qb::Routine SeekHint::ShowHint() {
    if (auto* p = HintPanel.get()) p->setActive(true);
    setAlpha(1.0f);
    co_await qb::waitSeconds(kShownFor);
    const double begun = gameObject().engine().time();
    for (;;) {
        co_await qb::nextFrame();
        const double t = (gameObject().engine().time() - begun) / kFadeFor;
        if (t >= 1.0) break;
        setAlpha(float(1.0 - t));
    }
    if (auto* p = HintPanel.get()) p->setActive(false);
}

void SeekHint::setAlpha(float a) {
    if (auto* t = Hint.get()) t->color.a = a;
    if (auto* p = HintPanel.get())
        if (auto* image = p->get<qb::UIImage>()) image->color.a = a * kPanelAlpha;
}
