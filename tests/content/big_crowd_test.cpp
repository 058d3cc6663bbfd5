// A crowd too big to make in one frame comes to life over some frames behind the loading bar,
// which fills as it grows; the match waits for the whole crowd.
#include <gtest/gtest.h>

#include <vector>

#include "ContentFixture.h"
#include "content/CrowdBuild.h"

namespace {

class BigCrowd : public content_test::ContentTest {};

TEST_F(BigCrowd, GrowsBehindTheLoadingBarAndTheMatchWaitsForAllOfIt) {
    LevelSet set = content_test::shippedLevels();
    LevelData& level = set.levels[0];
    const std::vector<LevelAgent> shipped = level.agents;
    level.agents.clear();
    const size_t count = CrowdBuild::kBuiltAtOnce + 200;
    for (size_t i = 0; i < count; ++i) level.agents.push_back(shipped[i % shipped.size()]);
    registerGameScenes(engine, set);

    engine.scenes().load(kLoadingScene);
    std::vector<float> fills;  // the bar's fill at every frame the crowd was growing
    for (int i = 0; i < 400 && !AgentContainerController::Instance; ++i) {
        frames(1);
        if (engine.findComponents<CrowdBuild>().empty()) continue;
        qb::GameObject* bar = engine.findWithTag("LoadingBar");
        ASSERT_TRUE(bar);
        EXPECT_TRUE(bar->get<qb::UIImage>()->enabled()) << "the bar shows while the crowd grows";
        fills.push_back(bar->get<qb::UIImage>()->fillAmount);
    }
    ASSERT_TRUE(AgentContainerController::Instance) << "the crowd never came";
    EXPECT_EQ(AgentContainerController::Instance->gameObject().childCount(), count);
    ASSERT_GE(fills.size(), 2u) << "made over some frames, not in one";
    for (size_t i = 1; i < fills.size(); ++i) EXPECT_GT(fills[i], fills[i - 1]) << "the bar fills as the crowd grows";
    EXPECT_LT(fills.back(), 1.0f);
    EXPECT_FALSE(engine.findWithTag("LoadingBar")->get<qb::UIImage>()->enabled()) << "and is gone with the last agent";
    EXPECT_FALSE(engine.findWithTag("LoadingScreen")->get<qb::UIImage>()->enabled());
}

}  // namespace
