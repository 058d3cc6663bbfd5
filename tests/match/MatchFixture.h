#pragma once
// A small gameplay scene for the match tests: the match controller with its catch counter and
// countdown, the HUD texts and panels the match writes, the clock and result sounds, the
// player's seeker, the controlled agent, the AI seeker (the two seekers with an inactive
// detection object), the confetti and the camera; and level scenes "Level1".."LevelL", each a
// crowd container with a few agents and two target points, and a big enemy on the levels listed
// in bigEnemyLevels.
//
// Recipe:
//     class MyTest : public match_test::MatchTest {};
//     TEST_F(MyTest, X) { boot(); ...; game().OnHide(); frames(60); ... }
// boot() loads "GamePlay" and runs frames until the level scene's crowd has started.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/ScratchFolder.h"
#include "audio/Sounds.h"
#include "camera/CameraController.h"
#include "characters/AgentContainerController.h"
#include "characters/AutoPlayerController.h"
#include "characters/BigEnemyController.h"
#include "characters/PlayerController.h"
#include "match/GameController.h"
#include "match/ObjectiveController.h"
#include "match/TimerController.h"
#include "platform/audio/SoundSource.h"
#include "platform/components/ParticleEffect.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/Analytics.h"
#include "platform/window/EngineSetup.h"
#include "screens/GamePlayUIController.h"
#include "../support/EngineFixture.h"

namespace match_test {

class MatchTest : public ::testing::Test, public test_support::EngineFixture {
protected:
    // The level list: entry N for level N. Tests may change it before boot().
    std::vector<LevelProperties> levels = defaultLevels(5);
    int agentsPerLevel = 3;
    std::vector<size_t> bigEnemyLevels;   // level numbers that bring a big enemy

    static std::vector<LevelProperties> defaultLevels(int last) {
        std::vector<LevelProperties> out(static_cast<size_t>(last) + 1);
        for (auto& l : out) l = LevelProperties{30, 4, 2, 100};
        return out;
    }

    void SetUp() override {
        prefs = &engine.installService(std::make_unique<qb::PrefsStore>(folder_ / "prefs.sqlite"));
        engine.random().setSeed(7);
        qb::installEngineSystems(engine);
        qb::installServiceStandIns(engine);
        engine.scenes().registerScene("GamePlay", [this](qb::Engine& e) { buildGamePlay(e); });
    }

    // Registers the level scenes for the current level list and loads the gameplay scene; runs
    // frames until the level's crowd container has started (or 10 frames have gone by).
    void boot() {
        for (size_t n = 1; n < levels.size(); ++n)
            engine.scenes().registerScene("Level" + std::to_string(n), [this, n](qb::Engine& e) { buildLevel(e, n); });
        engine.scenes().load("GamePlay");
        frames(1);   // the load replaces an earlier gameplay scene and its level
        for (int i = 0; i < 10 && !AgentContainerController::Instance; ++i) frames(1);
        ASSERT_TRUE(GameController::Instance);
        ASSERT_TRUE(AgentContainerController::Instance);
    }

    GameController& game() { return *GameController::Instance.get(); }
    ObjectiveController& objective() { return *ObjectiveController::Instance.get(); }
    TimerController& timer() { return *TimerController::Instance.get(); }
    std::string timeShown() const { return remainingTime ? remainingTime->text : "<none>"; }
    std::string catchesShown() const { return caughtPersons ? caughtPersons->text : "<none>"; }
    bool completionShown() const { return completionPanel && completionPanel->activeSelf(); }
    bool failureShown() const { return failurePanel && failurePanel->activeSelf(); }
    int clockTicks() const { return clock ? clock->plays() : -1; }
    int completionSounds() const { return completionSound ? completionSound->plays() : -1; }
    int failureSounds() const { return failureSound ? failureSound->plays() : -1; }

    // The analytics events as "status name score" lines.
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& e : engine.service<qb::Analytics>().events())
            out.push_back(std::string(qb::Analytics::statusName(e.status)) + " " + e.name + " " + std::to_string(e.score));
        return out;
    }

    // Puts the match straight into its running state, as the HUD's counter does at its start,
    // without a set-up: function, countdown and totals as given.
    void runMatch(Function f, int totalTime, int totalCatches, int winningCatches) {
        game().GameFunction = f;
        timer().TotalTime = totalTime;
        objective().TotalCatches = totalCatches;
        objective().CatchesToWin = winningCatches;
        game().OnCounterBetween();
    }

    qb::PrefsStore* prefs = nullptr;

    // The scene's parts, for the tests to look at.
    qb::Handle<qb::UIText> remainingTime, caughtPersons, levelLabel, failedText;
    qb::Handle<qb::GameObject> completionPanel, failurePanel;
    qb::Handle<qb::SoundSource> clock, completionSound, failureSound;
    qb::Handle<qb::GameObject> player, autoPlayer, controlledAgent;
    qb::Handle<qb::ParticleEffect> confetti;

private:
    qb::SoundSource& source(qb::Engine& e, qb::GameObject& parent, const std::string& name) {
        return e.createObject(name, &parent).add<qb::SoundSource>();
    }

    void buildGamePlay(qb::Engine& e) {
        qb::GameObject& soundsObject = e.createObject("Sounds");
        auto& sounds = soundsObject.add<Sounds>();
        sounds.TimeClockSound = clock = &source(e, soundsObject, "TimeClock");
        sounds.GameCompletionSound = completionSound = &source(e, soundsObject, "Completion");
        sounds.GameFailureSound = failureSound = &source(e, soundsObject, "Failure");
        sounds.ClickSound = &source(e, soundsObject, "Click");

        qb::GameObject& hudObject = e.createObject("HUD");
        auto& hud = hudObject.add<GamePlayUIController>();
        auto text = [&](const std::string& name) -> qb::UIText& {
            return e.createObject(name, &hudObject).add<qb::UIText>();
        };
        hud.RemainingTime = remainingTime = &text("RemainingTime");
        hud.CaughtPersons = caughtPersons = &text("CaughtPersons");
        hud.LevelNumberText = levelLabel = &text("LevelNumber");
        hud.gameFailedText = failedText = &text("GameFailed");
        hud.pauseText = &text("Pause");
        hud.GoldText = &text("Gold");
        hud.levelDetailsText = &text("LevelDetails");
        qb::GameObject& completion = e.createObject("GameCompletionPanel", &hudObject);
        completion.setActive(false);
        hud.GameCompletionPanel = completionPanel = &completion;
        qb::GameObject& failure = e.createObject("GameFailurePanel", &hudObject);
        failure.setActive(false);
        hud.GameFailurePanel = failurePanel = &failure;
        qb::GameObject& hudPanel = e.createObject("GameplayHUD", &hudObject);
        hudPanel.setActive(false);
        hud.gameplayHUD = &hudPanel;

        qb::GameObject& cameraObject = e.createObject("MainCamera");
        cameraObject.transform().setPosition({0.0f, 10.0f, -10.0f});
        cameraObject.add<CameraController>();

        qb::GameObject& seeker = e.createObject("Player");
        seeker.tag = "Player";
        seeker.add<PlayerController>().DetectionObject = &detection(e, seeker);
        player = &seeker;

        qb::GameObject& ai = e.createObject("AutoPlayer");
        ai.tag = "AutoPlayer";
        ai.add<AutoPlayerController>().DetectionObject = &detection(e, ai);
        ai.setActive(false);
        autoPlayer = &ai;

        qb::GameObject& controlled = e.createObject("ControlledAgent");
        controlled.tag = "ControlledAgent";
        controlled.add<PlayerController>();
        controlled.setActive(false);
        controlledAgent = &controlled;

        qb::GameObject& confettiObject = e.createObject("Confetti");
        confetti = &confettiObject.add<qb::ParticleEffect>();

        qb::GameObject& matchObject = e.createObject("Match");
        auto& gc = matchObject.add<GameController>();
        gc._Player = player;
        gc._AutoPlayer = autoPlayer;
        gc._ControllableAgent = controlledAgent;
        gc._Confetti = confetti;
        gc.Levels = levels;
        matchObject.add<ObjectiveController>();
        matchObject.add<TimerController>();
    }

    qb::GameObject& detection(qb::Engine& e, qb::GameObject& character) {
        qb::GameObject& d = e.createObject("Detection", &character);
        d.setActive(false);
        return d;
    }

    void buildLevel(qb::Engine& e, size_t number) {
        qb::GameObject& crowdObject = e.createObject("Crowd");
        auto& crowd = crowdObject.add<AgentContainerController>();
        qb::GameObject& targets = e.createObject("Targets");
        e.createObject("Point0", &targets).transform().setPosition({5.0f, 0.0f, 5.0f});
        e.createObject("Point1", &targets).transform().setPosition({-5.0f, 0.0f, -5.0f});
        crowd.Targets = &targets;
        for (int i = 0; i < agentsPerLevel; ++i) {
            qb::GameObject& agent = e.createObject("Agent" + std::to_string(i), &crowdObject);
            agent.tag = "Agent";
            agent.transform().setPosition({1.0f + 2.0f * static_cast<float>(i), 0.0f, 3.0f - static_cast<float>(i)});
            agent.transform().setEulerAngles({0.0f, 30.0f * static_cast<float>(i + 1), 0.0f});
        }
        if (std::find(bigEnemyLevels.begin(), bigEnemyLevels.end(), number) == bigEnemyLevels.end()) return;
        qb::GameObject& big = e.createObject("BigEnemy");
        big.add<BigEnemyController>().DetectionObject = &detection(e, big);
    }

    test_support::ScratchFolder folder_{"quorbel-match"};
};

}  // namespace match_test
