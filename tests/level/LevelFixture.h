#pragma once
// Small scenes for the level-object tests: an engine with a preferences store in a temporary
// folder, the match controller in a chosen function and mode, the steered character, the HUD's
// gold and time labels, the wallet and the countdown, and helpers to step frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../support/ScratchFolder.h"
#include "characters/PlayerController.h"
#include "economy/GoldController.h"
#include "match/GameController.h"
#include "match/TimerController.h"
#include "platform/components/Animator.h"
#include "platform/components/CharacterMover.h"
#include "platform/components/Collider.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UI.h"
#include "platform/window/EngineSetup.h"
#include "screens/GamePlayUIController.h"
#include "../support/EngineFixture.h"

namespace level_test {

class LevelTest : public ::testing::Test, public test_support::EngineFixture {
protected:
    void SetUp() override {
        engine.installService(std::make_unique<qb::PrefsStore>(folder_ / "prefs.sqlite"));
        // The match controller loads the stored level beside it: an empty one here.
        qb::installEngineSystems(engine);
        qb::installServiceStandIns(engine);
        engine.scenes().registerScene("Level1", [](qb::Engine& e) { e.createObject("Level"); });
    }

    GameController& makeMatch(Function function, Mode mode = Mode::Play) {
        auto& gc = engine.createObject("Match").add<GameController>();
        gc.GameFunction = function;
        gc.GameMode = mode;
        return gc;
    }

    // A steered character (tag "Player" or "ControlledAgent") standing at `at`: a character mover,
    // an animation controller and its PlayerController (which becomes PlayerController::instance).
    PlayerController& makeSteered(const std::string& tag, glm::vec3 at = glm::vec3(0.0f)) {
        qb::GameObject& o = engine.createObject(tag == "Player" ? "Seeker" : "ControlledAgent");
        o.tag = tag;
        o.transform().setPosition(at);
        auto& mover = o.add<qb::CharacterMover>();
        auto& anim = o.add<qb::Animator>();
        auto& pc = o.add<PlayerController>();
        pc._charController = &mover;
        pc._animator = &anim;
        return pc;
    }

    // An object with a contact shape and only a tag and name: a crowd agent, a wheel, a probe.
    qb::GameObject& makeBody(const std::string& name, const std::string& tag, glm::vec3 at = glm::vec3(0.0f)) {
        qb::GameObject& o = engine.createObject(name);
        o.tag = tag;
        o.transform().setPosition(at);
        o.add<qb::Collider>();
        return o;
    }

    // The HUD with its gold and time labels.
    GamePlayUIController& makeHud() {
        qb::GameObject& o = engine.createObject("HUD");
        auto& hud = o.add<GamePlayUIController>();
        goldLabel = &engine.createObject("GoldText", &o).add<qb::UIText>();
        timeLabel = &engine.createObject("RemainingTime", &o).add<qb::UIText>();
        hud.GoldText = goldLabel;
        hud.RemainingTime = timeLabel;
        return hud;
    }
    GoldController& makeWallet() { return engine.createObject("Gold").add<GoldController>(); }
    TimerController& makeCountdown() { return engine.createObject("Timer").add<TimerController>(); }


    qb::UIText* goldLabel = nullptr;
    qb::UIText* timeLabel = nullptr;

private:
    test_support::ScratchFolder folder_{"quorbel-level"};
};

}  // namespace level_test
