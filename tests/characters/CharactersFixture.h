#pragma once
// Small scenes for the character tests: a match controller with its catch counter, the cash
// wallet and the sounds (a store in a temporary file), crowd agents with the authored layout
// (child 1 the body with its mesh, child 2 the cage), and helpers to step time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "../support/RunOnce.h"
#include "../support/ScratchFolder.h"
#include "audio/Sounds.h"
#include "economy/CashController.h"
#include "match/GameController.h"
#include "match/ObjectiveController.h"
#include "platform/audio/SoundSource.h"
#include "platform/components/Animator.h"
#include "platform/components/Collider.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/NavAgent.h"
#include "platform/components/NavigationSystem.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/window/EngineSetup.h"
#include "../support/EngineFixture.h"

namespace chars_test {

// Runs `action` once, inside the next physics step (as a contact is delivered), or in the frame
// calls of the next frame.
using test_support::InFrame;
using test_support::InStep;

class CharactersTest : public ::testing::Test, public test_support::EngineFixture {
protected:
    void SetUp() override {
        prefs = &engine.installService(std::make_unique<qb::PrefsStore>(folder_ / "prefs.sqlite"));
        // The match controller loads the stored level beside it: an empty one here.
        qb::installEngineSystems(engine);
        qb::installServiceStandIns(engine);
        engine.scenes().registerScene("Level1", [](qb::Engine& e) { e.createObject("Level"); });
    }

    // The match controller (its level scene is not registered, so nothing loads), in `mode`.
    GameController& makeMatch(Function function, Mode mode = Mode::Play) {
        qb::GameObject& o = engine.createObject("Match");
        auto& gc = o.add<GameController>();
        gc.GameFunction = function;
        gc.GameMode = mode;
        return gc;
    }
    ObjectiveController& makeObjective(int totalCatches = 100) {
        auto& obj = engine.createObject("Objective").add<ObjectiveController>();
        obj.TotalCatches = totalCatches;
        return obj;
    }
    CashController& makeCash() { return engine.createObject("Cash").add<CashController>(); }
    // Sounds with the three sources the characters use; Instance is set when it starts.
    Sounds& makeSounds() {
        qb::GameObject& o = engine.createObject("Sounds");
        auto& s = o.add<Sounds>();
        s.CatchSound = engine.createObject("Catch", &o).add<qb::SoundSource>();
        s.ReleaseSound = engine.createObject("Release", &o).add<qb::SoundSource>();
        s.StepSound = engine.createObject("Step", &o).add<qb::SoundSource>();
        return s;
    }

    // A crowd member: navigation agent, contact shape and animation controller on the root;
    // child 0 a marker, child 1 the body with its mesh, child 2 the cage (inactive = free).
    qb::GameObject& makeAgent(qb::GameObject* parent, const std::string& name, glm::vec3 at = glm::vec3(0.0f),
                              const std::string& tag = "Agent") {
        qb::GameObject& a = engine.createObject(name, parent);
        a.tag = tag;
        a.transform().setPosition(at);
        a.add<qb::NavAgent>().setSpeed(2.0f);
        a.add<qb::Collider>();
        a.add<qb::Animator>();
        engine.createObject("Marker", &a);
        engine.createObject("Body", &a).add<qb::MeshRenderer>();
        engine.createObject("Cage", &a).setActive(false);
        return a;
    }
    static qb::GameObject& body(qb::GameObject& a) { return *a.child(1); }
    static qb::MeshRenderer& bodyMesh(qb::GameObject& a) { return *a.child(1)->get<qb::MeshRenderer>(); }
    static qb::GameObject& cage(qb::GameObject& a) { return *a.child(2); }

    // A flat walkable ground from -20 to 20 on x and z.
    void buildGround() {
        qb::NavGeometry level;
        level.groundMin = {-20, -20};
        level.groundMax = {20, 20};
        std::string error;
        ASSERT_TRUE(engine.service<qb::NavigationSystem>().build(level, &error)) << error;
    }


    qb::PrefsStore* prefs = nullptr;

private:
    test_support::ScratchFolder folder_{"quorbel-chars"};
};

}  // namespace chars_test
