// Navigation agents on scene objects: the crowd walks the object, arrival is exact, and game
// code moving the object warps the agent.
#include <gtest/gtest.h>

#include "platform/components/NavAgent.h"
#include "platform/components/NavigationSystem.h"
#include "../support/SetUpEngine.h"

using namespace qb;

namespace {

// Runs agents as scene code does: an object gets a NavAgent, the engine runs frames, and the
// result is read from the object's transform. The fixture builds a mesh with one wall before each
// test, so its agents have ground from the start. The separate test without the fixture adds its
// agent first and builds the mesh afterwards. Agents made by the fixture walk at speed 4, which
// the time limits and distances in the tests rely on.
class NavAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        NavGeometry level;
        level.groundMin = {-10, -10};
        level.groundMax = {10, 10};
        level.walls.push_back({{0, 1, 0}, {0.5f, 1, 5}, 0});  // a wall between left and right
        std::string error;
        ASSERT_TRUE(engine.service<NavigationSystem>().build(level, &error)) << error;
    }
    NavAgent& makeAgent(glm::vec3 at) {
        GameObject& o = engine.createObject("Agent");
        // Placed before the component is added, so the agent does not begin at the object's
        // default position.
        o.transform().setPosition(at);
        auto& a = o.add<NavAgent>();
        a.setSpeed(4);
        return a;
    }
    void seconds(double s) {
        // Whole frames only: 0.5 seconds gives 30, and a part of a frame is dropped by the cast.
        for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.frame(1.0 / 60);
    }
    test_support::SetUpEngine engine;
};

TEST_F(NavAgentTest, ReachesItsDestinationAroundAWallWithDistanceExactlyZero) {
    NavAgent& a = makeAgent({-5, 0, 0});
    a.setDestination({5, 0, 0});
    // Straight through the wall it is exactly 10, from x -5 to 5, so anything above that shows a
    // way round.
    EXPECT_GT(a.remainingDistance(), 10.0f);  // the way round the wall is longer than 10
    seconds(8);
    EXPECT_EQ(a.remainingDistance(), 0.0f);
    const glm::vec3 p = a.transform().position();
    EXPECT_FLOAT_EQ(p.x, 5.0f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
}

TEST_F(NavAgentTest, StoppedAndDisabledAgentsStand) {
    NavAgent& a = makeAgent({-5, 0, -8});
    a.setDestination({-5, 0, 8});
    a.setStopped(true);
    seconds(1);
    EXPECT_FLOAT_EQ(a.transform().position().z, -8.0f);
    a.setStopped(false);
    seconds(1);
    // A second at speed 4 leads from z -8 to about -4; the bound of -6 leaves room for a slow
    // start.
    EXPECT_GT(a.transform().position().z, -6.0f);
    a.setEnabled(false);
    const glm::vec3 held = a.transform().position();
    seconds(1);
    EXPECT_EQ(a.transform().position(), held);
}

TEST_F(NavAgentTest, MovingTheObjectWarpsAndKeepsTheDestination) {
    NavAgent& a = makeAgent({-5, 0, -8});
    a.setDestination({-5, 0, 8});
    seconds(0.5);
    a.transform().setPosition({-8, 0, 6});
    seconds(0.1);
    // 0.1 seconds at speed 4 is about 0.4 units, so the object must still be near its new place.
    // Had the agent put it back on its old walk, it would be near z -6.
    EXPECT_LT(glm::length(a.transform().position() - glm::vec3(-8, 0, 6)), 1.0f);
    seconds(4);
    EXPECT_EQ(a.remainingDistance(), 0.0f);
    EXPECT_FLOAT_EQ(a.transform().position().z, 8.0f);
}

TEST_F(NavAgentTest, FrozenTimeHoldsEveryAgent) {
    NavAgent& a = makeAgent({-5, 0, -8});
    a.setDestination({-5, 0, 8});
    engine.setTimeScale(0.0f);
    seconds(1);
    EXPECT_FLOAT_EQ(a.transform().position().z, -8.0f);
}

TEST(NavAgentWithoutMesh, JoinsTheCrowdWhenTheMeshIsBuilt) {
    test_support::SetUpEngine engine;
    GameObject& o = engine.createObject("Seeker");
    o.transform().setPosition({2, 0, 2});
    auto& a = o.add<NavAgent>();
    a.setDestination({6, 0, 2});
    // With no mesh there is no path to measure, so the distance is the straight line: 6 - 2 = 4.
    EXPECT_FLOAT_EQ(a.remainingDistance(), 4.0f);
    NavGeometry level;
    level.groundMin = {-10, -10};
    level.groundMax = {10, 10};
    ASSERT_TRUE(engine.service<NavigationSystem>().build(level));
    // No speed is set on this agent, so its default must cover the 4 units within 120 frames, two
    // seconds.
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(a.remainingDistance(), 0.0f);
    EXPECT_FLOAT_EQ(o.transform().position().x, 6.0f);
}

}  // namespace

namespace {

// The cheap "closer than" test must agree with the path length at every moment of a walk.
TEST_F(NavAgentTest, RemainingDistanceBelowAgreesWithTheRemainingDistance) {
    std::vector<NavAgent*> walkers;
    for (int i = 0; i < 6; ++i) {
        // Starts run from x -8 to -3 and targets from 8 down to 3, so the walkers' ways cross and
        // the distances change unevenly.
        NavAgent& a = makeAgent({-8.0f + i, 0, -8});
        a.setDestination({8.0f - i, 0, 6});
        walkers.push_back(&a);
    }
    int checks = 0;
    for (int f = 0; f < 480; ++f) {
        engine.frame(1.0 / 60);
        for (NavAgent* a : walkers)
            for (float limit : {0.5f, 1.0f, 3.0f, 20.0f}) {
                ASSERT_EQ(a->remainingDistanceBelow(limit), a->remainingDistance() < limit) << f;
                ++checks;
            }
    }
    // 480 frames, 6 walkers and 4 limits make 11520 comparisons; the count shows that the loops
    // really ran.
    EXPECT_EQ(checks, 480 * 6 * 4);
}

}  // namespace
