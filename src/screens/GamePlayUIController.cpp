/*
 * Paces the start of a match, shows its figures and result, and carries out the buttons that leave
 * it. The news handlers joined at creation drive the displays: the set-up starts the Counter
 * routine, which tells the GameController when to run, and the result opens one of two panels. The
 * buttons end in a fresh load of the gameplay scene, some after raising the level. A rewarded ad
 * goes in two steps, an offer at the tap and a success handler later, and disabling the screen
 * withdraws what is still on offer.
 */
#include "screens/GamePlayUIController.h"

#include <algorithm>

#include "audio/Sounds.h"
#include "camera/CameraController.h"
#include "camera/CameraTuning.h"
#include "economy/GoldController.h"
#include "level/PickupNews.h"
#include "match/GameController.h"
#include "match/MatchNews.h"
#include "match/ObjectiveController.h"
#include "match/TimerController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "screens/HudTexts.h"
#include "screens/RewardOffers.h"
#include "screens/SceneController.h"
#include "screens/ScreenTuning.h"

qb::Handle<GamePlayUIController> GamePlayUIController::Instance;

namespace {

// A handle that yields no object is skipped here and in setShown, so a HUD without one of its
// labels or panels still runs.
void setText(const qb::Handle<qb::UIText>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}

void setShown(const qb::Handle<qb::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->setActive(shown);
}

void viewAngle(float degrees) {
    if (auto* camera = CameraController::Instance.get()) camera->ResetOrtho(degrees);
}

}  // namespace

GamePlayUIController::GamePlayUIController() {
    // Ties the name to the method, so that the delayed invoke("ShowScreen") in OnGameCompletion
    // has something to call. The two spellings must stay the same.
    bindOperation("ShowScreen", [this] { ShowScreen(); });
}

void GamePlayUIController::onCreate() {
    Instance = this;
    hearTheNews();
    UpdateMainValues();
}

void GamePlayUIController::hearTheNews() {
    constexpr auto kScreen = MatchNews::Hearer::Screen;
    MatchNews::levelNumber.hear(kScreen, *this, [this] { UpdateMainValues(); });
    // The function sent with the news is dropped, because Counter reads it from the GameController
    // itself.
    MatchNews::setUp.hear(kScreen, *this, [this](Function) { StartCounter(); });
    MatchNews::won.hear(kScreen, *this, [this](int cash) { OnGameCompletion(cash); });
    MatchNews::lost.hear(kScreen, *this, [this] { OnGameFailure(); });
    MatchNews::timeLeft.hear(kScreen, *this, [this](int seconds) { UpdateRemainingTime(TimerController::TimeText(seconds)); });
    MatchNews::catches.hear(kScreen, *this, [this](int count, int total) { UpdateCatches(count, total); });
    // The gold number follows the player's seeker's takes only.
    PickupNews::seekerTookGold.hear(PickupNews::Hearer::Screen, *this,
                                    [this](int balance) { UpdateGoldValue(static_cast<float>(balance)); });
}

void GamePlayUIController::onDisable() {
    // Also when the gameplay scene goes: a reward must never reach a screen that is gone.
    rewards::withdraw(*this);
}

void GamePlayUIController::UpdateMainValues() {
    // The match controller may be created after this screen; it asks again once it exists.
    auto* game = GameController::Instance.get();
    if (!game) return;
    setText(LevelNumberText, hud::levelLabel(game->CurrentlySelectedLevel()));
}

void GamePlayUIController::StartCounter() {
    setShown(gameplayHUD, true);
    startRoutine(Counter());
}

// Both branches call OnCounterBetween and then OnCounterComplete, once each: Hide with the whole
// count between them, Seek back to back at the end. The count is kept in givenTime, a member, so
// two counters running at once would take from the same number.
qb::Routine GamePlayUIController::Counter() {
    givenTime = screenTuning().counterStart;
    auto* game = GameController::Instance.get();
    // With no match controller there is nobody to release, so the count ends before it touches any
    // display.
    if (!game) co_return;

    if (game->GameFunction == Function::Hide) {
        // The hider runs at once; the seekers are released when the count has run out.
        setShown(levelDetailsTextOParent, false);
        game->OnCounterBetween();
        if (auto* panel = RemainingPanel.get()) panel->gameObject().setActive(false);
        if (auto* panel = TimePanel.get()) panel->anchoredPosition.x = 0.0f;
        // These two waits come before the first decrement. From a count of 4 they take 2 s, then
        // 3, 2 and 1 wait a second each, and reaching 0 releases the seekers at 5 s.
        co_await qb::waitSeconds(1.0);
        co_await qb::waitSeconds(1.0);
        for (;;) {
            givenTime -= 1;
            if (givenTime > 0) {
                co_await qb::waitSeconds(1.0);
                continue;
            }
            // Asked for again through the handle: the pointer taken before the waits may be stale
            // by now.
            if (auto* g = GameController::Instance.get()) g->OnCounterComplete();
            co_return;
        }
    }

    // Seek: a visible 3-2-1, then the countdown and the seeker start together. Meanwhile the
    // displays already show this level's count and the time the countdown will start from.
    if (auto* objective = ObjectiveController::Instance.get()) objective->Display();
    // One second less than the total: a TotalTime of 60 shows 59 seconds. The max keeps a total of
    // 0 from going negative.
    if (auto* timer = TimerController::Instance.get())
        UpdateRemainingTime(TimerController::TimeText(std::max(0, timer->TotalTime - 1)));
    viewAngle(cameraTuning().seekCountViewAngle);
    for (;;) {
        // Waits before it counts, so a start of 4 shows nothing for the first second, then "3",
        // "2" and "1", and ends at 4 s.
        co_await qb::waitSeconds(1.0);
        givenTime -= 1;
        setText(pauseText, std::to_string(givenTime));
        if (givenTime > 0) continue;
        auto* g = GameController::Instance.get();
        if (!g) co_return;
        setShown(levelDetailsTextOParent, true);
        const int level = g->CurrentlySelectedLevel();
        // A level number outside Levels gives 0 catches instead of reading past the end of the
        // list.
        const int winning = level >= 0 && level < static_cast<int>(g->Levels.size()) ? g->Levels[static_cast<size_t>(level)].WinningCatches : 0;
        setText(levelDetailsText, hud::objectiveLine(winning));
        // Wipes the "0" written above. No wait lies between the two, so the player never sees it.
        setText(pauseText, "");
        viewAngle(cameraTuning().seekPlayViewAngle);
        g->OnCounterBetween();
        g->OnCounterComplete();
        co_return;
    }
}

void GamePlayUIController::UpdateCatches(int CurrentCatches, int TotalCatches) {
    setText(CaughtPersons, hud::catchLine(CurrentCatches, TotalCatches));
}

void GamePlayUIController::UpdateRemainingTime(const std::string& TotalRemainingTime) {
    setText(RemainingTime, TotalRemainingTime);
}

void GamePlayUIController::OnGameCompletion(int /*Cash*/) {
    results::completionSounds();
    // The dance and the confetti get their moment before the panel covers them.
    invoke("ShowScreen", screenTuning().completionPanelDelay);
}

void GamePlayUIController::ShowScreen() {
    setShown(GameCompletionPanel, true);
    // This is the label UpdateGoldValue writes too; from here the match's own gold replaces the
    // running balance.
    if (auto* gold = GoldController::Instance.get()) setText(GoldText, std::to_string(gold->levelGold));
}

void GamePlayUIController::OnGameFailure() {
    results::failureSounds();
    auto* game = GameController::Instance.get();
    // Without a match controller this is false, and the message is the one for Hide.
    const bool seek = game && game->GameFunction == Function::Seek;
    setText(gameFailedText, hud::failureMessage(seek));
    setShown(GameFailurePanel, true);
}

void GamePlayUIController::UpdateGoldValue(float goldVal) {
    setText(GoldText, hud::goldFigure(goldVal));
}

void GamePlayUIController::OnNextLevel() {
    clickSound();
    // Raised before the load is asked for, since raiseLevel needs a GameController that is still
    // there.
    raiseLevel();
    loadGamePlay();
}

void GamePlayUIController::OnRestart() {
    loadGamePlay();
    clickSound();
    // The settings panel holds the time scale at 0 while open, and at 0 the next match's counter
    // would never advance.
    qb::engine().setTimeScale(1.0f);
}

void GamePlayUIController::OnBack() {
    qb::engine().setTimeScale(1.0f);
    loadGamePlay();
}

void GamePlayUIController::OnWatchAdForDoubleReward() {
    // Nothing is paid at the tap; the reward waits in the callback. The offer is made in this
    // screen's name, the same one onDisable withdraws by.
    rewards::offer(*this, rewards::kDoubleGold, [this] { OnWatchAdSuccessForDoubleReward(); });
}

void GamePlayUIController::OnWatchAd() {
    rewards::offer(*this, rewards::kSkipLevel, [this] { OnWatchAdSuccess(); });
}

void GamePlayUIController::OnWatchAdSuccessForDoubleReward() {
    // Must name the same reward as the offer did, and comes before the payment.
    rewards::settle(*this, rewards::kDoubleGold);
    clickSound();
    qb::engine().service<qb::Log>().line("OnWatchAdSuccessForDoubleReward");
    // The reward and the move to the next level are kept together: never one without the other.
    rewards::payGold(screenTuning().doubleRewardGold, [this] { raiseLevel(); });
    // raiseLevel is not called again here, as payGold was handed it above; a second call would
    // skip a level.
    loadGamePlay();
}

void GamePlayUIController::OnWatchAdSuccess() {
    rewards::settle(*this, rewards::kSkipLevel);
    clickSound();
    raiseLevel();
    loadGamePlay();
}

void GamePlayUIController::loadGamePlay() {
    if (auto* scenes = SceneController::Instance.get()) scenes->LoadScene(kGamePlayScene);
}

void GamePlayUIController::clickSound() {
    if (auto* s = Sounds::Instance.get()) s->OnClickSound();
}

void GamePlayUIController::raiseLevel() {
    // The same name reads without an argument and sets with one, so level 6 becomes 7. Without a
    // match controller the level stays as it was.
    if (auto* game = GameController::Instance.get()) game->CurrentlySelectedLevel(game->CurrentlySelectedLevel() + 1);
}
