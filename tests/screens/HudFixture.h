/*
 * Sets up an engine with a boot scene, a gameplay scene and three small level scenes, and gives
 * tests short ways to drive and read them. SetUp only registers the builders; a scene is built
 * when startGamePlay loads it and frames run. The boot scene comes first because it creates the
 * scene loader, sounds and vibrations that the gameplay scene relies on. Tests write the level
 * number to prefs before startGamePlay, then set the game function and start the HUD's counter.
 * The helpers look up the current controller instances on each call, so they still work after a
 * scene is built again.
 */
#pragma once
// A small app for the match HUD: a boot scene with the scene loader, the sounds and the
// vibrations, and a gameplay scene with the match controller, catch counter, timer, gold wallet,
// follow camera, a big enemy (its detection object shows when the seekers are released) and the
// HUD with every text and panel it drives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "../support/ScratchFolder.h"
#include "audio/Sounds.h"
#include "audio/Vibrations.h"
#include "camera/CameraController.h"
#include "characters/BigEnemyController.h"
#include "economy/GoldController.h"
#include "match/GameController.h"
#include "match/ObjectiveController.h"
#include "match/TimerController.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/Haptics.h"
#include "platform/core/Log.h"
#include "platform/ui/UI.h"
#include "platform/window/EngineSetup.h"
#include "screens/GamePlayUIController.h"
#include "screens/SceneController.h"
#include "SceneFixture.h"
#include "../support/EngineFixture.h"

namespace screens_test {

class HudTest : public ::testing::Test, public test_support::EngineFixture {
protected:
    // Shared by the level table and the timer so that the two agree. With 30, the HUD's first
    // shown time is "00 : 29", which the counter tests expect.
    static constexpr int kTotalTime = 30;   // every level's countdown, seconds

    void SetUp() override {
        // The engine owns the store and this pointer only borrows it. The file lies in the test's
        // own scratch folder, so a level number saved by one test does not reach another.
        prefs = &engine.installService(std::make_unique<qb::PrefsStore>(folder_ / "prefs.sqlite"));
        // BuiltCounter objects count through this global, so it has to be set before any scene is
        // built.
        gBuilt = &built;
        qb::installEngineSystems(engine);
        qb::installServiceStandIns(engine);
        engine.scenes().registerScene("Loading", [](qb::Engine& e) { buildBoot(e); });
        engine.scenes().registerScene("GamePlay", [](qb::Engine& e) { buildGamePlay(e); });
        for (int n = 1; n <= 3; ++n) {
            const std::string name = "Level" + std::to_string(n);
            engine.scenes().registerScene(name, [name](qb::Engine& e) {
                e.createObject(name + "Root").add<BuiltCounter>().scene = name;
            });
        }
    }
    void TearDown() override {
        // The map is a member of this class and goes before the engine in the base class, so the
        // global must not keep pointing at it.
        gBuilt = nullptr;
    }

    // Boot, then the gameplay scene (as the boot trigger would ask), with its level beside it.
    void startGamePlay() {
        // A load is only a request, which a later frame carries out. The frame between the two
        // loads lets the boot objects come to life before the gameplay scene replaces their scene.
        engine.scenes().load("Loading");
        frame();
        engine.scenes().load("GamePlay");
        frames(3);
    }
    void frame() { engine.frame(1.0 / 60); }
    // Runs frames until "GamePlay" has been built `count` times in all (at most 2 s).
    bool waitForGamePlayBuild(int count) {
        // The count runs from the start of the test, not from this call: after startGamePlay has
        // built the scene once, a restart is awaited with 2. The 120 frames of 1/60 s make the 2 s
        // limit. A scene built more often than asked gives false, because the result tests for
        // equality.
        for (int i = 0; i < 120 && built["GamePlay"] < count; ++i) frame();
        return built["GamePlay"] == count;
    }

    GamePlayUIController& hud() { return *GamePlayUIController::Instance.get(); }
    GameController& game() { return *GameController::Instance.get(); }
    // Takes a pointer to member, so one helper serves every text field of the HUD. The handle must
    // be set, since it is dereferenced without a check.
    qb::UIText& text(qb::Handle<qb::UIText> GamePlayUIController::*field) { return *(hud().*field).get(); }
    bool shown(qb::Handle<qb::GameObject> GamePlayUIController::*field) { return (hud().*field)->activeSelf(); }
    bool seekersReleased() { return BigEnemyController::Instance->DetectionObject->activeSelf(); }
    qb::SoundSource& sound(qb::Handle<qb::SoundSource> Sounds::*field) { return *(Sounds::Instance.get()->*field).get(); }
    const std::vector<int>& vibrations() { return engine.service<qb::Haptics>().vibrations(); }
    const std::vector<std::string>& logLines() { return engine.service<qb::Log>().lines(); }

    qb::PrefsStore* prefs = nullptr;
    std::map<std::string, int> built;

private:
    static void buildBoot(qb::Engine& e) {
        qb::GameObject& services = e.createObject("Services");
        services.add<SceneController>();
        Sounds& s = services.add<Sounds>();
        // Each sound field gets a source of its own, so a test can tell which sound was played.
        for (auto member : {&Sounds::GameplayTitleTrack, &Sounds::ClickSound, &Sounds::TimeClockSound,
                            &Sounds::GameCompletionSound, &Sounds::GameFailureSound})
            s.*member = e.createObject("Source", &services).add<qb::SoundSource>();
        services.add<Vibrations>();
        buildLoadingScreen(e, true);
    }

    static void buildGamePlay(qb::Engine& e) {
        qb::GameObject& match = e.createObject("Match");
        // This is the counter that waitForGamePlayBuild reads; the key must match the scene name
        // used there.
        match.add<BuiltCounter>().scene = "GamePlay";
        // The empty first entry of the table lets a level number serve directly as the index:
        // level 2 reads the third entry, with 4 winning catches.
        GameController& gc = match.add<GameController>();
        // Level N: WinningCatches N + 2 (so the objective line tells the levels apart).
        gc.Levels = {{}, {kTotalTime, 5, 3, 100}, {kTotalTime, 6, 4, 100}, {kTotalTime, 7, 5, 100}};
        match.add<ObjectiveController>();
        match.add<TimerController>().TotalTime = kTotalTime;
        match.add<GoldController>();

        e.createObject("Main Camera").add<CameraController>();
        qb::GameObject& big = e.createObject("BigEnemy");
        BigEnemyController& enemy = big.add<BigEnemyController>();
        qb::GameObject& detection = e.createObject("Detection", &big);
        // Starts inactive, so that seekersReleased is false until the match itself switches the
        // object on.
        detection.setActive(false);
        enemy.DetectionObject = &detection;

        qb::GameObject& canvas = e.createObject("HUD");
        GamePlayUIController& ui = canvas.add<GamePlayUIController>();
        auto text = [&](const char* name, qb::GameObject& parent, const char* authored) {
            auto& t = e.createObject(name, &parent).add<qb::UIText>();
            // The authored words are placeholders that differ from what the HUD writes, so a test
            // can see whether a text was touched at all.
            t.text = authored;
            return qb::Handle<qb::UIText>(t);
        };
        auto panel = [&](const char* name, qb::GameObject& parent, bool active) -> qb::GameObject& {
            qb::GameObject& o = e.createObject(name, &parent);
            o.setActive(active);
            return o;
        };
        qb::GameObject& hudRoot = panel("GameplayHUD", canvas, false);
        ui.gameplayHUD = &hudRoot;
        qb::GameObject& remaining = panel("RemainingPanel", hudRoot, true);
        auto& remainingRect = remaining.add<qb::UIRect>();
        // The two panels mirror each other at x 250 and -250. Hide moves the time panel to x 0 and
        // keeps y at -120, so both numbers matter to the tests.
        remainingRect.anchoredPosition = {250.0f, -120.0f};
        ui.RemainingPanel = remainingRect;
        ui.CaughtPersons = text("CaughtPersons", remaining, "- / -");
        qb::GameObject& time = panel("TimePanel", hudRoot, true);
        auto& timeRect = time.add<qb::UIRect>();
        timeRect.anchoredPosition = {-250.0f, -120.0f};
        ui.TimePanel = timeRect;
        ui.RemainingTime = text("RemainingTime", time, "--");
        // Hangs on the canvas and not on the gameplay HUD root, so it has to be hidden and shown
        // separately. It starts active so that a test can see the counter hide it.
        qb::GameObject& objective = panel("Objective", canvas, true);
        ui.levelDetailsTextOParent = &objective;
        ui.levelDetailsText = text("LevelDetails", objective, "authored objective");
        ui.LevelNumberText = text("LevelNumber", canvas, "LEVEL ?");
        ui.pauseText = text("Pause", canvas, "GET READY");
        qb::GameObject& completion = panel("Completion", canvas, false);
        ui.GameCompletionPanel = &completion;
        ui.GoldText = text("Gold", completion, "--");
        qb::GameObject& failure = panel("Failure", canvas, false);
        ui.GameFailurePanel = &failure;
        ui.gameFailedText = text("Failed", failure, "authored failure");

        // The scene loader looks for a loading screen after every load, so this scene needs its
        // own for the next scene change.
        buildLoadingScreen(e, true);
    }

    test_support::ScratchFolder folder_{"quorbel-hud"};
};

}  // namespace screens_test
