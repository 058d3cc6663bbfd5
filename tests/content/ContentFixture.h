#pragma once
// An engine with the game's own scenes registered from the shipped level files, a preferences
// store in a fresh folder, and helpers to look at what the builders made.
//
// Recipe:
//     class MyTest : public content_test::ContentTest {};
//     TEST_F(MyTest, X) { built(buildLoadingScene); ...look... }   // built, not yet started
//     TEST_F(MyTest, Y) { boot(); ...play... }                      // Loading -> GamePlay + Level1
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/ScratchFolder.h"
#include "characters/AgentContainerController.h"
#include "content/LevelFile.h"
#include "content/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UI.h"
#include "platform/window/EngineSetup.h"
#include "../support/EngineFixture.h"

namespace content_test {

inline const LevelSet& shippedLevels() {
    static const LevelSet set = loadLevelSet(std::filesystem::path(QB_DATA_DIR) / "levels");
    return set;
}

// The number of the first shipped level for which `holds` is true, or 0.
template <class Test>
int firstLevelWith(Test holds) {
    const auto& levels = shippedLevels().levels;
    for (size_t i = 0; i < levels.size(); ++i)
        if (holds(levels[i])) return int(i) + 1;
    return 0;
}

class ContentTest : public ::testing::Test, public test_support::EngineFixture {
protected:
    void SetUp() override {
        prefs = &engine.installService(std::make_unique<qb::PrefsStore>(folder_ / "prefs.sqlite"));
        engine.random().setSeed(3);
        ASSERT_EQ(shippedLevels().error, "");
        qb::installEngineSystems(engine);
        qb::installServiceStandIns(engine);
        registerGameScenes(engine, shippedLevels());
    }

    // Builds one scene's objects and brings them to life (creation calls), without a frame.
    void built(const std::function<void(qb::Engine&)>& builder) {
        engine.beginBatch();
        builder(engine);
        engine.endBatch();
    }

    // Opens the boot scene and runs frames until the level scene's crowd has started.
    void boot() {
        engine.scenes().load(kLoadingScene);
        for (int i = 0; i < 300 && !AgentContainerController::Instance; ++i) frames(1);
        ASSERT_TRUE(AgentContainerController::Instance) << "the level scene never came";
    }

    // Every object named `name`, live, in creation order.
    std::vector<qb::GameObject*> named(const std::string& name) const {
        std::vector<qb::GameObject*> out;
        for (const auto& o : engine.objects())
            if (!o->isDestroyed() && o->name == name) out.push_back(o.get());
        return out;
    }
    qb::GameObject* one(const std::string& name) const {
        auto all = named(name);
        return all.size() == 1 ? all.front() : nullptr;
    }
    // The button of a control, inactive ones included.
    qb::Button* control(const std::string& name) const {
        for (qb::Button* b : engine.findComponents<qb::Button>(true))
            if (b->control == name) return b;
        return nullptr;
    }

    qb::PrefsStore* prefs = nullptr;

private:
    test_support::ScratchFolder folder_{"quorbel-content"};
};

}  // namespace content_test
