#include "screens/HideHint.h"

#include "match/GameController.h"
#include "match/ObjectiveController.h"
#include "platform/core/Engine.h"
#include "screens/GamePlayUIController.h"

namespace {

bool shown(const qb::GameObject* o) { return o && o->activeInHierarchy(); }

// The hint's backing panel at full strength: the HUD's own panels' see-through dark.
constexpr float kPanelAlpha = 0.85f;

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
    if (hudShown && !hudWasShown_ && game->GameFunction == Function::Hide) startRoutine(ShowHint());
    hudWasShown_ = hudShown;

    const bool completionShown = shown(hud->GameCompletionPanel.get());
    if (completionShown && !completionWasShown_) {
        auto* objective = ObjectiveController::Instance.get();
        const bool everyoneElseCaged = game->GameFunction == Function::Hide && objective &&
                                       objective->CurrentCatches >= objective->TotalCatches;
        if (auto* line = EarlyWinLine.get()) line->gameObject().setActive(everyoneElseCaged);
    }
    completionWasShown_ = completionShown;
}

qb::Routine HideHint::ShowHint() {
    if (auto* p = HintPanel.get()) p->setActive(true);
    setHintAlpha(1.0f);
    co_await qb::waitSeconds(kShownFor);
    // Fades a frame at a time on game time, so a frozen match (the settings open) holds it.
    const double begun = gameObject().engine().time();
    for (;;) {
        co_await qb::nextFrame();
        const double t = (gameObject().engine().time() - begun) / kFadeFor;
        if (t >= 1.0) break;
        setHintAlpha(float(1.0 - t));
    }
    if (auto* p = HintPanel.get()) p->setActive(false);
}

void HideHint::setHintAlpha(float a) {
    if (auto* t = Hint.get()) t->color.a = a;
    if (auto* p = HintPanel.get())
        if (auto* image = p->get<qb::UIImage>()) image->color.a = a * kPanelAlpha;
}
