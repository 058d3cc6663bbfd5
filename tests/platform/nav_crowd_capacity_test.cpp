// The crowd's room: it grows when full, keeping every id and every walk exactly as a crowd that
// had room from the start would move them, and a crowd of ten thousand walks whole.
#include <gtest/gtest.h>

#include <vector>

#include "nav_test_level.h"
#include "platform/components/NavAgent.h"
#include "platform/components/NavigationSystem.h"
#include "platform/core/Engine.h"
#include "../support/SetUpEngine.h"

using namespace qb;
using namespace qb::navtest;

namespace {

// Starts on a grid left of the wall, targets right of it: every walk goes round the wall.
glm::vec3 startOf(int i) { return {-9.0f + 1.0f * static_cast<float>(i % 5), 0.0f, -8.0f + 1.1f * static_cast<float>(i / 5)}; }
glm::vec3 targetOf(int i) { return {2.0f + 1.5f * static_cast<float>(i % 5), 0.0f, 7.5f - 1.2f * static_cast<float>(i / 5)}; }

// The same calls on two crowds; the story of each agent read back after every step.
struct Twin {
    NavCrowd& crowd;
    std::vector<int> ids;
    void add(int i) {
        const int id = crowd.addAgent(startOf(i), kRadius, 3.0f);
        ids.push_back(id);
        if (id >= 0) crowd.setDestination(id, targetOf(i));
    }
};

void expectSame(const NavCrowd& a, const NavCrowd& b, const std::vector<int>& ids, int step) {
    for (int id : ids) {
        if (id < 0 || !a.hasAgent(id)) continue;
        ASSERT_EQ(a.position(id), b.position(id)) << "agent " << id << " at step " << step;
        ASSERT_EQ(a.remainingDistance(id), b.remainingDistance(id)) << "agent " << id << " at step " << step;
    }
}

TEST(NavCrowdCapacity, AFullCrowdGrowsAndMovesEveryAgentAsOneWithRoomWould) {
    auto mesh = buildTestLevel();
    ASSERT_NE(mesh, nullptr);
    NavCrowd small(*mesh, 2), roomy(*mesh, 64);
    Twin a{small, {}}, b{roomy, {}};
    for (int i = 0; i < 10; ++i) {
        a.add(i);
        b.add(i);
    }
    // Freed ids in the middle: the growth must keep the gaps where they are.
    for (int id : {3, 6}) {
        small.removeAgent(id);
        roomy.removeAgent(id);
    }
    EXPECT_EQ(a.ids, b.ids) << "ids are slot numbers whatever the room";
    EXPECT_GE(small.maxAgents(), 10);
    for (int step = 0; step < 40; ++step) {
        small.update(kDt);
        roomy.update(kDt);
    }
    // Growing while they walk: stopped, disabled and walking agents all go on as they were.
    small.setStopped(a.ids[1], true);
    roomy.setStopped(b.ids[1], true);
    small.setEnabled(a.ids[2], false);
    roomy.setEnabled(b.ids[2], false);
    const int before = small.maxAgents();
    for (int i = 10; i < 30; ++i) {
        a.add(i);
        b.add(i);
    }
    EXPECT_GT(small.maxAgents(), before);
    EXPECT_EQ(a.ids, b.ids);
    for (int step = 0; step < 400; ++step) {
        small.update(kDt);
        roomy.update(kDt);
        expectSame(small, roomy, a.ids, step);
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(small.isStopped(a.ids[1]));
    EXPECT_FALSE(small.enabled(a.ids[2]));
    // Not two crowds standing alike: every agent free to walk has left its start.
    for (size_t i = 0; i < a.ids.size(); ++i) {
        const int id = a.ids[i];
        if (!small.hasAgent(id) || small.isStopped(id) || !small.enabled(id)) continue;
        EXPECT_GT(glm::distance(small.position(id), startOf(static_cast<int>(i))), 1.0f) << "agent " << id;
    }
}

// Detour's neighbour grid numbers its entries in 16 bits, four an agent: the crowd stops there.
TEST(NavCrowdCapacity, TheCrowdHoldsAtMostDetoursLimit) {
    auto mesh = buildTestLevel();
    ASSERT_NE(mesh, nullptr);
    NavCrowd crowd(*mesh, NavCrowd::kMostAgents);
    for (int i = 0; i < NavCrowd::kMostAgents; ++i)
        ASSERT_EQ(crowd.addAgent(kStart, kRadius, 1.0f), i);
    EXPECT_EQ(crowd.addAgent(kStart, kRadius, 1.0f), -1);
    EXPECT_FALSE(crowd.reserve(NavCrowd::kMostAgents + 1));
    crowd.removeAgent(100);
    EXPECT_EQ(crowd.addAgent(kStart, kRadius, 1.0f), 100) << "a freed slot takes the next agent";
}

// Ten thousand agents joining a crowd made with room for a hundred: every one gets a place in
// the crowd and walks.
TEST(NavCrowdCapacity, TenThousandAgentsAllWalk) {
    constexpr int kSide = 100;   // agents on a 100 x 100 grid, 1.2 apart
    constexpr float kGap = 1.2f;
    constexpr float kHalf = kSide * kGap * 0.5f + 2.0f;
    test_support::SetUpEngine engine;
    NavGeometry ground;
    ground.groundMin = {-kHalf, -kHalf};
    ground.groundMax = {kHalf, kHalf};
    std::string error;
    auto& nav = engine.service<NavigationSystem>();
    ASSERT_TRUE(nav.build(ground, &error, 100)) << error;

    std::vector<NavAgent*> agents;
    std::vector<glm::vec3> starts;
    for (int i = 0; i < kSide * kSide; ++i) {
        const glm::vec3 at{(static_cast<float>(i % kSide) - kSide * 0.5f) * kGap, 0.0f,
                           (static_cast<float>(i / kSide) - kSide * 0.5f) * kGap};
        GameObject& o = engine.createObject("Agent");
        o.transform().setPosition(at);
        auto& a = o.add<NavAgent>();
        a.setSpeed(2.5f);
        a.setDestination(at + glm::vec3(0.0f, 0.0f, 0.5f));   // the whole grid steps north
        agents.push_back(&a);
        starts.push_back(at);
    }
    ASSERT_EQ(nav.crowd()->agentCount(), kSide * kSide);
    for (int frame = 0; frame < 6; ++frame) engine.frame(1.0 / 60);
    int standing = 0;
    for (size_t i = 0; i < agents.size(); ++i)
        if (agents[i]->transform().position().z <= starts[i].z) ++standing;
    EXPECT_EQ(standing, 0) << "every agent of the crowd walks";
}

}  // namespace
