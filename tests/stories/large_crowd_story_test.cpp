// A level of ten thousand agents: its file is read like any other, the level loads, and once a
// Hide match is set up every free agent of the crowd walks to its target point.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/Driver.h"
#include "app/sim/GameHooks.h"
#include "app/sim/HomeFolder.h"
#include "app/sim/Script.h"
#include "characters/AgentContainerController.h"
#include "content/LevelFile.h"
#include "content/GameScenes.h"
#include "platform/core/GameObject.h"
#include "platform/services/WallClock.h"
#include "platform/window/EngineSetup.h"

namespace {

constexpr int kColumns = 100, kRows = 100;   // the crowd stands on a grid, 1.2 apart
constexpr float kGap = 1.2f;
constexpr float kNorth = 61.0f;

// 124 x 124 of open ground; agent i stands in column i % 100 and the target points line the
// north edge, one a column, so every agent's first target point lies straight ahead of it.
std::string levelText() {
    using nlohmann::json;
    json agents = json::array(), targets = json::array();
    for (int i = 0; i < kColumns * kRows; ++i)
        agents.push_back({{"position", {(i % kColumns - kColumns / 2) * kGap, (i / kColumns - kRows / 2) * kGap}}});
    for (int c = 0; c < kColumns; ++c) targets.push_back({(c - kColumns / 2) * kGap, kNorth});
    const json level = {
        {"version", 2},
        {"properties", {{"TotalTime", 60}, {"TotalCatches", 10000}, {"WinningCatches", 1}, {"AwardedCash", 0}}},
        {"ground", {{"center", {0, 0}}, {"size", {124, 124}}}},
        {"walls", json::array()},
        {"agents", agents},
        {"targets", targets},
        {"player", {{"position", {0, -61}}}},
        {"autoPlayer", {{"position", {2, -61}}}},
    };
    return level.dump();
}

TEST(LargeCrowdStory, TenThousandAgentsLoadAndEveryOneWalks) {
    LevelLoad read = parseLevel(levelText(), "Level1.json");
    ASSERT_TRUE(read.level) << read.error;
    ASSERT_EQ(read.level->agents.size(), static_cast<size_t>(kColumns * kRows));
    LevelSet set;
    set.levels.push_back(std::move(*read.level));

    std::string error;
    auto home = qb::sim::HomeFolder::open("", error);
    ASSERT_TRUE(home) << error;
    qb::sim::DriverContext context;
    context.home = home->path();
    context.prefsFile = home->path() / "prefs.sqlite";
    qb::sim::DriverHooks hooks;
    qb::sim::registerGameDriverHooks(hooks);
    hooks.setup = [&set](qb::Engine& e, const qb::sim::DriverContext&) {
        qb::installServiceStandIns(e);   // the game's services, as the game's own set-up has them
        registerGameScenes(e, set);
    };
    const qb::WallClock clock;
    std::ostringstream out;
    qb::sim::Driver driver(context, clock, hooks, out);
    const qb::sim::ScriptParse script = qb::sim::parseScript("boot\nframes 60\npress Hide\nframes 2\n");
    ASSERT_TRUE(script.errors.empty());
    for (const qb::sim::Command& c : script.commands) {
        const auto failed = driver.run(c);
        ASSERT_FALSE(failed) << failed->message;
    }

    AgentContainerController* crowd = AgentContainerController::Instance.get();
    ASSERT_NE(crowd, nullptr) << "the level's crowd is there";
    // Where each free agent stands once the match is set up (all but the one the controlled
    // agent replaced), and that it stands where its level file put it.
    std::vector<std::pair<qb::GameObject*, glm::vec3>> free;
    const std::vector<qb::GameObject*>& agents = crowd->gameObject().children();
    ASSERT_EQ(agents.size(), static_cast<size_t>(kColumns * kRows));
    for (size_t i = 0; i < agents.size(); ++i) {
        if (!agents[i]->activeInHierarchy()) continue;
        const glm::vec3 at = agents[i]->transform().position();
        const glm::vec2 authored = set.levels[0].agents[i].place.position;
        ASSERT_LT(glm::distance(glm::vec2(at.x, at.z), authored), 0.3f) << agents[i]->name << " stays in its place";
        free.emplace_back(agents[i], at);
    }
    ASSERT_EQ(free.size(), static_cast<size_t>(kColumns * kRows - 1));

    driver.runFrames(12);
    int standing = 0;
    for (const auto& [agent, at] : free)
        if (agent->transform().position().z <= at.z) ++standing;
    EXPECT_EQ(standing, 0) << "every agent of the crowd walks towards its target point";
}

}  // namespace
