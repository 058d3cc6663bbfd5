/*
 * Decides anew on each frame whether the steering hint shows, from the match, the current drag and
 * the stored mark, and moves the finger while it does. onStart must have noted the finger's
 * resting place first, because animate measures the slide from it. The time of the last change
 * from hidden to shown is kept between frames and gives the animation its clock.
 */
#include "screens/DragHint.h"

#include <cmath>

#include "characters/InputController.h"
#include "economy/WalletStore.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "screens/MatchPhase.h"
#include "screens/ScreenTuning.h"

std::string DragHint::SeenKey(Function f) {
    return std::string(kSeenKeyPrefix) + (f == Function::Seek ? "Seek" : "Hide");
}

bool DragHint::Seen(Function f) { return wallet::store().getInt(SeenKey(f), 0) == 1; }

void DragHint::onStart() {
    if (auto* h = Hint.get()) h->setActive(false);
    if (auto* f = Finger.get()) fingerHome_ = f->anchoredPosition;
}

void DragHint::onFrame() {
    auto* hud = GamePlayUIController::Instance.get();
    auto* game = GameController::Instance.get();
    // Without a HUD or a match the hint is left as the last frame set it.
    if (!hud || !game) return;
    const bool canSteer = match_phase::steerable(*hud, *game);
    const auto* input = InputController::Instance.get();
    const bool steering = canSteer && input && input->DragDistance > 0.0f;

    // The Seen test keeps a long drag from writing to the store on every frame.
    if (steering && !Seen(game->GameFunction)) wallet::store().setInt(SeenKey(game->GameFunction), 1);
    const bool show = canSteer && !steering && !Seen(game->GameFunction);
    // Set only on the change from hidden to shown, so the finger begins with its press.
    if (show && !showing_) shownAt_ = gameObject().engine().time();
    showing_ = show;
    if (auto* h = Hint.get()) h->setActive(show);
    if (show) animate(gameObject().engine().time() - shownAt_);
}

void DragHint::animate(double t) {
    // Press (a quarter), slide out with an ease (a half), lift and come back unseen (a quarter).
    const double phase = std::fmod(t, screenTuning().dragHint.slideSeconds) / screenTuning().dragHint.slideSeconds;
    float along = 0.0f, alpha = 1.0f;
    if (phase < 0.25) along = 0.0f;
    else if (phase < 0.75) {
        // Smoothstep, at rest at both ends: a phase of 0.375 gives s = 0.25 and along = 0.156, and
        // 0.5 gives exactly half.
        const double s = (phase - 0.25) / 0.5;
        along = float(s * s * (3.0 - 2.0 * s));
    } else {
        along = 1.0f;
        alpha = float(1.0 - (phase - 0.75) / 0.25);
    }
    if (auto* f = Finger.get()) {
        f->anchoredPosition = fingerHome_ + glm::vec2(along * screenTuning().dragHint.slideReach, 0.0f);
        if (auto* image = f->gameObject().get<qb::UIImage>()) image->color.a = alpha;
    }
    // The press mark swells while the finger is down, and fades with the lift.
    if (auto* p = Press.get()) p->color.a = phase < 0.75 ? 0.45f + 0.25f * float(std::sin(phase * 12.566)) : alpha * 0.5f;
}
