#include "match/GameController.h"

#include "audio/Sounds.h"
#include "match/MatchNews.h"
#include "match/ObjectiveController.h"
#include "match/TimerController.h"
#include "platform/components/Animator.h"
#include "platform/components/NavAgent.h"
#include "platform/core/Engine.h"
#include "platform/core/Expect.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

qb::Handle<GameController> GameController::Instance;

namespace {
constexpr const char* kLevelKey = "LevelNumber";

qb::PrefsStore& prefs() {
    auto* p = qb::engine().findService<qb::PrefsStore>();
    QB_EXPECT(p, "No preferences store is installed: the level number cannot be kept; install a "
                 "qb::PrefsStore at set-up, before the gameplay scene loads");
    return *p;
}
}  // namespace

// --- the level number -------------------------------------------------------------------------

int GameController::StoredLevel() const { return prefs().getInt(kLevelKey, 1); }

int GameController::CurrentlySelectedLevel() const {
    const int stored = StoredLevel();
    // A number the level list cannot play (a shortened list, a write of 0 or less) starts the
    // player at level 1; the stored value is left for the next write to replace.
    if (stored < 1 || stored > LastLevel()) return 1;
    return stored;
}

void GameController::CurrentlySelectedLevel(int value) {
    const int last = LastLevel();
    // Past the last level the player goes on with a random earlier one, never the last itself.
    if (value > last) value = gameObject().engine().random().range(1, last);
    prefs().setInt(kLevelKey, value);
}

void GameController::SetLevel(int index) {
    CurrentlySelectedLevel(index);
    MatchNews::levelNumber.publish();
}

// --- lifecycle and the level scene ------------------------------------------------------------

void GameController::onCreate() {
    Instance = this;
    MatchNews::won.hear(MatchNews::Hearer::Confetti, *this, [this](int) {
        if (auto* confetti = _Confetti.get()) confetti->play();
    });
    LoadLevel();
}

void GameController::onStart() {
    // Every behaviour of the gameplay scene exists by now, the HUD included.
    MatchNews::levelNumber.publish();
}

void GameController::LoadLevel() {
    auto& scenes = gameObject().engine().scenes();
    if (testing) {
        CurrentlySelectedLevel(testingLevel);
        scenes.load(sceneName, qb::LoadMode::Additive);
        return;
    }
    // Nothing waits here: the set-up routines wait for the level's crowd container.
    scenes.loadInBackground("Level" + std::to_string(CurrentlySelectedLevel()));
}

LevelProperties GameController::LevelAt(int number) const {
    if (number >= 0 && static_cast<size_t>(number) < Levels.size()) return Levels[static_cast<size_t>(number)];
    // Only a level list without entry 1 gets here: content that cannot be played.
    qb::engine().service<qb::Log>().line("GameController: the level list has no entry " + std::to_string(number) +
                                         " (" + std::to_string(Levels.size()) + " entries); the match has no time and no targets");
    return {};
}

// --- match set-up -----------------------------------------------------------------------------

void GameController::OnHide() {
    if (setUpBegun_) return;   // a second set-up would run a second countdown
    setUpBegun_ = true;
    startRoutine(OnHideLoad());
}

void GameController::OnSeek() {
    if (setUpBegun_) return;
    setUpBegun_ = true;
    startRoutine(OnSeekLoad());
}

qb::Routine GameController::OnHideLoad() { return MatchSetUp(Function::Hide); }

qb::Routine GameController::OnSeekLoad() { return MatchSetUp(Function::Seek); }

qb::Routine GameController::MatchSetUp(Function function) {
    // A container left over from an earlier level was destroyed with its scene and tests absent.
    co_await qb::waitUntil([] { return MatchNews::crowdMember.ready(); });
    if (!MatchNews::crowdMember.ready()) co_return;

    _Agent = MatchNews::crowdMember.ask();
    auto* agent = _Agent.get();
    auto* controlled = _ControllableAgent.get();
    if (agent && controlled) {
        controlled->transform().setPosition(agent->transform().position());
        controlled->transform().setEulerAngles(agent->transform().eulerAngles());
    }

    GameFunction = function;

    if (function == Function::Hide) {
        if (auto* o = _Player.get()) o->setActive(false);
        if (auto* o = _AutoPlayer.get()) o->setActive(true);
        if (auto* o = _Agent.get()) o->setActive(false);
        if (auto* o = _ControllableAgent.get()) o->setActive(true);
    }

    const LevelProperties level = LevelAt(CurrentlySelectedLevel());
    if (auto* timer = TimerController::Instance.get()) timer->TotalTime = level.TotalTime;
    if (auto* objective = ObjectiveController::Instance.get()) {
        objective->TotalCatches = level.TotalCatches;
        objective->CatchesToWin = level.WinningCatches;
    }
    AwardedCash = level.AwardedCash;

    // The camera takes its offset, the crowd walks off, the screen starts its count.
    MatchNews::setUp.publish(function);
    if (auto* sounds = Sounds::Instance.get()) sounds->OnClickSound();
    SendProgression(qb::Analytics::Status::Start);
}

// --- the pre-match counter's callbacks --------------------------------------------------------

void GameController::OnCounterBetween() {
    counterBetweenBegun_ = true;
    MatchNews::runs.publish(GameFunction);   // in Hide, the camera glides to the hider
    if (auto* objective = ObjectiveController::Instance.get()) objective->Display();
    if (auto* timer = TimerController::Instance.get()) timer->StartTimer();
    // A countdown of 0 may already have ended the match inside StartTimer: it stays ended.
    if (!matchEnded_) GameMode = Mode::Play;
}

void GameController::OnCounterComplete() {
    // The player's seeker (Seek) or the AI seeker (Hide), then the big enemy where there is one.
    MatchNews::huntReleased.publish(GameFunction);
}

// --- the end of the match ---------------------------------------------------------------------

bool GameController::MayDecide() const {
    if (matchEnded_) return false;
    // Once the match has begun running, a camera move's Pause must not swallow the result.
    return counterBetweenBegun_ || GameMode == Mode::Play;
}

void GameController::GameCompleted() {
    MatchNews::completing.publish();   // the AI seeker stands still

    // The crowd and the seekers freeze in their poses.
    for (auto* nav : gameObject().engine().findComponents<qb::NavAgent>()) {
        if (nav->enabled()) nav->setStopped(true);
        if (auto* animator = nav->gameObject().get<qb::Animator>()) animator->setEnabled(false);
    }

    if (auto* timer = TimerController::Instance.get()) timer->StopTimer();

    if (MayDecide()) {
        matchEnded_ = true;
        GameMode = Mode::Pause;
        MatchNews::won.publish(AwardedCash);   // the dance, the confetti, the result screen
        // One end, one event: only the end that decides the match reports it, so a match is
        // never counted as both won and lost.
        SendProgression(qb::Analytics::Status::Complete);
    }
}

void GameController::GameFailed(int time) { startRoutine(GameFailedAfter(time)); }

qb::Routine GameController::GameFailedAfter(int time) {
    co_await qb::waitSeconds(time);   // 0: the next frame

    if (auto* timer = TimerController::Instance.get()) timer->stopAllRoutines();

    if (MayDecide()) {
        matchEnded_ = true;
        GameMode = Mode::Pause;
        MatchNews::lost.publish();   // the seekers and the crowd stop, the failure panel shows
        SendProgression(qb::Analytics::Status::Fail);
    }
}

void GameController::SendProgression(qb::Analytics::Status status) const {
    gameObject().engine().service<qb::Analytics>().progressionEvent(status, functionName(GameFunction),
                                                                     CurrentlySelectedLevel());
}
