#include "screens/PauseSheet.h"

#include "audio/Sounds.h"
#include "platform/core/Engine.h"
#include "platform/input/ButtonFocus.h"
#include "screens/MatchPhase.h"

namespace {

void click() {
    if (auto* s = Sounds::Instance.get()) s->OnClickSound();
}

}  // namespace

void PauseSheet::onStart() {
    if (auto* s = Sheet.get()) s->setActive(false);
}

bool PauseSheet::IsOpen() const { return match_phase::shown(Sheet.get()); }

void PauseSheet::OnPause() {
    auto* hud = GamePlayUIController::Instance.get();
    if (!hud || !match_phase::inMatch(*hud) || IsOpen()) return;
    if (auto* s = Sheet.get()) s->setActive(true);
    click();
    qb::engine().setTimeScale(0.0f);
}

void PauseSheet::OnResume() {
    if (!IsOpen()) return;
    if (auto* s = Sheet.get()) s->setActive(false);
    click();
    qb::engine().setTimeScale(1.0f);
}

void PauseSheet::OnMenu() {
    if (auto* s = Sheet.get()) s->setActive(false);
    click();
    if (auto* hud = GamePlayUIController::Instance.get()) hud->OnBack();
}

void PauseSheet::onFrame() {
    auto* hud = GamePlayUIController::Instance.get();
    if (!hud) return;
    // The match has begun: the menus' focus frame goes with the menus.
    const bool hudShown = match_phase::shown(hud->gameplayHUD.get());
    if (hudShown && !hudWasShown_)
        if (auto* focus = qb::engine().findService<qb::ButtonFocus>()) focus->clear();
    hudWasShown_ = hudShown;
    // A result that comes while the sheet is open (never in frozen time, but by a reward) wins.
    if (IsOpen() && match_phase::resultShown(*hud)) {
        if (auto* s = Sheet.get()) s->setActive(false);
        qb::engine().setTimeScale(1.0f);
    }
}
