// Unreachable targets, the stop and enable flags, and warping: who moves, who keeps its way.
#include "nav_test_level.h"

#include <algorithm>

namespace qb {
namespace {

using namespace navtest;

// Drives a NavCrowd directly, without an engine, to pin down what holds an agent still and what it
// remembers meanwhile. Most tests start an agent walking, change a flag or warp it, check that
// further updates leave it in place, then lift the hindrance and expect it to arrive without a new
// destination. Having a destination and having a path are separate facts here: an agent can keep
// the first while it lacks the second. Tests that need several cases build a new crowd for each
// one.
class NavCrowdFlags : public ::testing::Test {
protected:
    std::unique_ptr<NavMesh> mesh = buildTestLevel();
    // Declared after the mesh because members are built in order and the crowd is made from it; it
    // is also destroyed first.
    NavCrowd crowd{*mesh, 16};

    // An agent at kStart that has been walking to kBehindWall for a while.
    int walkingAgent(int steps = 30) {
        const int id = crowd.addAgent(kStart, kRadius, 3.0f);
        crowd.setDestination(id, kBehindWall);
        for (int i = 0; i < steps; ++i) crowd.update(kDt);
        // 30 steps at speed 3 cover about 1.5 units, so the agent is clearly under way before a
        // test interferes.
        EXPECT_GT(flatDistance(crowd.position(id), kStart), 0.5f);
        return id;
    }
    void stepAndExpectStill(int id, int steps) {
        const glm::vec3 before = crowd.position(id);
        const float left = crowd.remainingDistance(id);
        for (int i = 0; i < steps; ++i) crowd.update(kDt);
        expectSamePoint(crowd.position(id), before);
        // Compared exactly: an agent that stands must not have its distance worked out anew with a
        // slightly different result.
        EXPECT_EQ(crowd.remainingDistance(id), left);
    }
    void expectArrivesAt(int id, glm::vec3 target) {
        // A failed ASSERT leaves only this helper, not the test that called it. The landing place
        // is compared with the mesh point nearest the target, as the target itself may lie
        // slightly off the mesh.
        ASSERT_GT(walkUntilArrived(crowd, id, 1200), 0) << "did not arrive";
        expectSamePoint(crowd.position(id), *mesh->nearestPoint(target));
    }
};

TEST_F(NavCrowdFlags, UnreachableTargetsLeaveTheAgentStandingWithTheWayToGo) {
    struct Row { const char* what; glm::vec3 from, target; };
    const Row rows[] = {
        {"inside a closed box", kStart, kInsideBox},
        {"off the level", kStart, kOffLevel},
        {"on a walled-off island", kStart, kOnIsland},
        {"off the island", kOnIsland, kStart},
        {"high above the ground", kStart, {-5.0f, 5.0f, -8.0f}},
    };
    for (const Row& row : rows) {
        NavCrowd fresh(*mesh, 2);
        const int id = fresh.addAgent(row.from, kRadius, 3.0f);
        // Walking somewhere first, so standing still is a change.
        fresh.setDestination(id, row.from + glm::vec3(0.0f, 0.0f, -2.0f));
        for (int i = 0; i < 10; ++i) fresh.update(kDt);
        const glm::vec3 here = fresh.position(id);

        const float left = fresh.setDestination(id, row.target);
        // With no path to measure, the distance is the straight line in all three dimensions, so a
        // target high overhead counts its height too.
        EXPECT_NEAR(left, glm::distance(here, row.target), 1e-3f) << row.what;
        EXPECT_TRUE(fresh.hasDestination(id)) << row.what;
        // The destination is kept though no path leads there; code that asks only for a
        // destination cannot tell that the agent is stuck.
        EXPECT_FALSE(fresh.hasPath(id)) << row.what;
        for (int i = 0; i < 120; ++i) fresh.update(kDt);
        expectSamePoint(fresh.position(id), here);
        EXPECT_GT(fresh.remainingDistance(id), 0.0f) << row.what;
    }
}

TEST_F(NavCrowdFlags, StoppedAgentKeepsItsPathAndWalksOnWhenCleared) {
    const int id = walkingAgent();
    crowd.setStopped(id, true);
    EXPECT_TRUE(crowd.isStopped(id));
    stepAndExpectStill(id, 90);
    EXPECT_TRUE(crowd.hasDestination(id));
    EXPECT_TRUE(crowd.hasPath(id));
    crowd.setStopped(id, false);
    expectArrivesAt(id, kBehindWall);
}

TEST_F(NavCrowdFlags, StoppedAgentTakesANewDestinationButWaits) {
    const int id = walkingAgent();
    crowd.setStopped(id, true);
    const glm::vec3 other{-4.0f, 0.0f, -7.0f};
    // A stopped agent still takes the new target and gets its distance at once; only the walking
    // waits.
    EXPECT_GT(crowd.setDestination(id, other), 1.0f);
    stepAndExpectStill(id, 60);
    EXPECT_TRUE(crowd.isStopped(id)) << "a destination does not clear the stop flag";
    crowd.setStopped(id, false);
    expectArrivesAt(id, other);
}

TEST_F(NavCrowdFlags, DisabledAgentIgnoresDestinationsAndWalksOnWhenEnabled) {
    const int id = walkingAgent();
    crowd.setEnabled(id, false);
    EXPECT_FALSE(crowd.enabled(id));
    const float left = crowd.remainingDistance(id);
    // Unlike a stopped agent, a disabled one refuses the call: it returns the distance to the old
    // destination, which stays in place.
    EXPECT_EQ(crowd.setDestination(id, {-4.0f, 0.0f, -7.0f}), left);
    EXPECT_EQ(crowd.destination(id), kBehindWall);
    stepAndExpectStill(id, 60);

    // The flags are separate: enabling does not clear a stop set meanwhile.
    crowd.setStopped(id, true);
    crowd.setEnabled(id, true);
    EXPECT_TRUE(crowd.isStopped(id));
    stepAndExpectStill(id, 30);
    crowd.setStopped(id, false);
    expectArrivesAt(id, kBehindWall);
}

// Stopped and disabled agents hold their ground: a walker whose way runs straight through
// them goes round, and they are not shoved aside.
TEST_F(NavCrowdFlags, StoppedOrDisabledAgentsAreNotPushed) {
    struct Row { const char* what; bool stop, disable; };
    // Each row sets one flag and leaves the other at its walking value, so either must be enough
    // to hold the ground alone.
    for (const Row row : {Row{"stopped", true, false}, Row{"disabled", false, true}}) {
        NavCrowd fresh(*mesh, 4);
        const glm::vec3 blockAt{-5.0f, 0.0f, -8.0f};
        const int block = fresh.addAgent(blockAt, kRadius, 3.0f);
        fresh.setStopped(block, row.stop);
        fresh.setEnabled(block, !row.disable);
        const glm::vec3 held = fresh.position(block);
        const int walker = fresh.addAgent({-8.0f, 0.0f, -8.0f}, kRadius, 3.0f);
        // The straight way runs from x -8 to -2 along z -8, and the blocker stands at its middle,
        // x -5.
        const glm::vec3 target{-2.0f, 0.0f, -8.0f};
        fresh.setDestination(walker, target);
        float closest = 1e9f;
        for (int i = 0; i < 600 && fresh.remainingDistance(walker) != 0.0f; ++i) {
            fresh.update(kDt);
            closest = std::min(closest, flatDistance(fresh.position(walker), held));
        }
        expectSamePoint(fresh.position(block), held);
        EXPECT_EQ(fresh.remainingDistance(walker), 0.0f) << row.what << ": walker got stuck";
        // Two agents of equal radius touch when their centres are two radii apart; 0.1 of overlap
        // is allowed while squeezing past.
        EXPECT_GT(closest, 2 * kRadius - 0.1f) << row.what << ": walked through it";
    }
}

TEST_F(NavCrowdFlags, WarpKeepsTheDestination) {
    const int id = walkingAgent();
    const glm::vec3 elsewhere{-7.0f, 0.0f, -7.0f};
    // No update runs between the warp and the reading, so the warp itself must bring the distance
    // up to date.
    const float left = [&] {
        crowd.warp(id, elsewhere);
        return crowd.remainingDistance(id);
    }();
    expectSamePoint(crowd.position(id), *mesh->nearestPoint(elsewhere));
    // A path is never shorter than the straight line; the 0.01 allows for the agent being set on
    // the nearest mesh point.
    EXPECT_GT(left, flatDistance(elsewhere, kBehindWall) - 0.01f);
    EXPECT_TRUE(crowd.hasDestination(id));
    expectArrivesAt(id, kBehindWall);
}

TEST_F(NavCrowdFlags, WarpOffTheMeshStandsAndWarpingBackWalksOn) {
    const int id = walkingAgent();
    crowd.warp(id, kInsideBox);
    EXPECT_FALSE(crowd.isOnMesh(id));
    // Off the mesh the agent stands exactly where it was put and is not drawn to the nearest
    // ground.
    expectSamePoint(crowd.position(id), kInsideBox);
    EXPECT_NEAR(crowd.remainingDistance(id), glm::distance(kInsideBox, kBehindWall), 1e-3f);
    stepAndExpectStill(id, 30);

    crowd.warp(id, kOnIsland);  // on the mesh again, but walled off from the destination
    EXPECT_TRUE(crowd.isOnMesh(id));
    EXPECT_FALSE(crowd.hasPath(id));
    stepAndExpectStill(id, 30);

    crowd.warp(id, kStart);
    // No destination was given since the walk began, so it outlasted both warps and the path was
    // found again from here.
    EXPECT_TRUE(crowd.hasPath(id));
    expectArrivesAt(id, kBehindWall);
}

TEST_F(NavCrowdFlags, WarpAfterArrivalStaysArrived) {
    const int id = walkingAgent();
    expectArrivesAt(id, kBehindWall);
    const glm::vec3 elsewhere{7.0f, 0.0f, 2.0f};
    crowd.warp(id, elsewhere);
    expectSamePoint(crowd.position(id), *mesh->nearestPoint(elsewhere));
    // Arrival ended the walk for good: the distance stays zero even far from the old target, and
    // the warp does not bring the destination back.
    EXPECT_EQ(crowd.remainingDistance(id), 0.0f);
    EXPECT_FALSE(crowd.hasDestination(id));
    stepAndExpectStill(id, 30);
}

}  // namespace
}  // namespace qb
