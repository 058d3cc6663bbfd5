// Walking to a destination: the distance handed out at once, speed x dt along the path,
// and landing exactly on the target.
#include "nav_test_level.h"

namespace qb {
namespace {

using namespace navtest;

// Follows single agents from the call that sets a destination to the step on which they arrive,
// and checks distance, pace and landing place on the way. Setting a destination returns the length
// of the way at once, updates wear it down at the agent's speed, and a distance of exactly zero is
// the sign of arrival, after which the destination is gone. The tests turn lengths into step
// counts at 60 steps a second. The last test covers the ids that all these calls take.
class NavCrowdWalk : public ::testing::Test {
protected:
    std::unique_ptr<NavMesh> mesh = buildTestLevel();
    NavCrowd crowd{*mesh, 16};
};

TEST_F(NavCrowdWalk, ReachesATargetBehindTheWallAndLandsExactlyOnIt) {
    const float speed = 3.5f;
    const int id = crowd.addAgent(kStart, kRadius, speed);
    ASSERT_GE(id, 0);
    const float straight = flatDistance(crowd.position(id), kBehindWall);

    const float left = crowd.setDestination(id, kBehindWall);
    // The way runs round the end of the wall (z = +-4.65), not through it.
    EXPECT_GT(left, straight * 1.3f);
    // The upper bound catches a needless detour, as the lower one catches a way through the wall.
    EXPECT_LT(left, straight * 1.8f);
    EXPECT_EQ(crowd.remainingDistance(id), left);
    EXPECT_TRUE(crowd.hasDestination(id));

    int steps = 0;
    float previous = left;
    while (steps < 1200) {
        crowd.update(kDt);
        ++steps;
        const float now = crowd.remainingDistance(id);
        if (now == 0.0f) break;
        EXPECT_GT(now, 0.0f);
        EXPECT_LT(now, previous + 0.05f) << "step " << steps;  // never walks away from it
        previous = now;
        if (steps == 60) {  // one second in: a second's walk less along the path
            // At speed 3.5 a second takes 3.5 units off the way; 0.4 is left for starting up and
            // rounding the corner.
            EXPECT_NEAR(now, left - speed * 1.0f, 0.4f);
        }
    }
    ASSERT_EQ(crowd.remainingDistance(id), 0.0f) << "did not arrive";
    const double seconds = steps * kDt;
    // The lower bound catches an agent that outruns its speed or jumps to the target; the upper
    // allows a tenth more time and 0.2 seconds.
    EXPECT_GT(seconds, left / speed - 0.05);
    EXPECT_LT(seconds, left / speed * 1.1 + 0.2);

    const glm::vec3 onMesh = *mesh->nearestPoint(kBehindWall);
    expectSamePoint(crowd.position(id), onMesh);
    EXPECT_FALSE(crowd.hasDestination(id));
    // Another second of updates after arrival must not make the agent drift or take up the walk
    // again.
    for (int i = 0; i < 60; ++i) crowd.update(kDt);
    expectSamePoint(crowd.position(id), onMesh);
    EXPECT_EQ(crowd.remainingDistance(id), 0.0f);
}

// Speed x dt up to the very end: no creeping over the last metre, whatever the speed.
TEST_F(NavCrowdWalk, WalksAtFullSpeedRightUpToTheTarget) {
    const glm::vec3 from{-8.0f, 0.0f, -8.5f};
    const float length = 6.0f;
    for (float speed : {1.0f, 3.5f, 6.0f}) {
        NavCrowd fresh(*mesh, 4);
        const int id = fresh.addAgent(from, kRadius, speed);
        const float left = fresh.setDestination(id, from + glm::vec3(length, 0.0f, 0.0f));
        EXPECT_NEAR(left, length, 1e-3f);
        for (int i = 0; i < 30; ++i) fresh.update(kDt);
        // Half a second in, speed 3.5 should have covered 1.75 units, give or take 0.35. The
        // tolerance grows with the speed, so the slowest walker is held to the same standard.
        EXPECT_NEAR(flatDistance(fresh.position(id), from), speed * 0.5f, 0.1f * speed)
            << "speed " << speed;
        const int steps = 30 + walkUntilArrived(fresh, id, 1200);
        // The helper gives a positive count only on arrival, so a sum of 30 or less means the
        // agent never got there.
        ASSERT_GT(steps, 30) << "speed " << speed << " did not arrive";
        // At speed 3.5 the 6 units take 1.71 seconds, about 103 steps; slowing down before the
        // target would overrun the tenth of a second.
        EXPECT_NEAR(steps * kDt, length / speed, 0.1) << "speed " << speed;
    }
}

// Targets on the mesh's edge, where the ground meets a wall or ends: the agent does not
// shy away from the edge and creep short of the target.
TEST_F(NavCrowdWalk, ArrivesAtTargetsAgainstWallsAndTheGroundsEdge) {
    struct Row { const char* what; glm::vec3 from, target; };
    const Row rows[] = {
        {"against the wall", {3.0f, 0.0f, 2.0f}, {0.3f, 0.0f, 1.0f}},
        {"against the box", {2.0f, 0.0f, -6.0f}, {4.4f, 0.0f, -6.5f}},
        {"at the ground's edge", {6.0f, 0.0f, 3.0f}, {9.95f, 0.0f, 4.0f}},
        {"in a corner", {6.0f, 0.0f, 6.0f}, {9.95f, 0.0f, 9.95f}},
    };
    for (const Row& row : rows) {
        NavCrowd fresh(*mesh, 2);
        const int id = fresh.addAgent(row.from, kRadius, 3.5f);
        const float left = fresh.setDestination(id, row.target);
        // The limit is the time at full speed plus half a second: a way of 2.88 units gives 49
        // steps and 30 spare, 79 in all. Creeping along the edge would use that up.
        EXPECT_GT(walkUntilArrived(fresh, id, static_cast<int>(left / 3.5f * 60.0f) + 30), 0)
            << row.what << ": " << fresh.remainingDistance(id) << " short";
        expectSamePoint(fresh.position(id), *mesh->nearestPoint(row.target));
    }
}

TEST_F(NavCrowdWalk, StandingOnTheTargetIsAlreadyThere) {
    const int id = crowd.addAgent(kStart, kRadius, 2.0f);
    // A target underfoot counts as reached within the call itself, with no update needed, so no
    // destination is left behind.
    EXPECT_EQ(crowd.setDestination(id, crowd.position(id)), 0.0f);
    EXPECT_FALSE(crowd.hasDestination(id));
    EXPECT_EQ(crowd.remainingDistance(id), 0.0f);

    const float shortHop = crowd.setDestination(id, crowd.position(id) + glm::vec3(0.05f, 0, 0));
    EXPECT_NEAR(shortHop, 0.05f, 1e-3f);
    EXPECT_TRUE(crowd.hasDestination(id));
    const int steps = walkUntilArrived(crowd, id, 10);
    EXPECT_GT(steps, 0);
    // At speed 2 a step covers 0.033 units, so 0.05 needs two; five leaves a little room for
    // starting.
    EXPECT_LE(steps, 5);
}

TEST_F(NavCrowdWalk, SpeedZeroStandsWithTheWayStillToGoUntilGivenSpeed) {
    const int id = crowd.addAgent(kStart, kRadius, 0.0f);
    const glm::vec3 start = crowd.position(id);
    const float left = crowd.setDestination(id, kStart + glm::vec3(0, 0, -3));
    EXPECT_GT(left, 2.9f);
    for (int i = 0; i < 60; ++i) crowd.update(kDt);
    expectSamePoint(crowd.position(id), start);
    // Speed zero is neither arrival nor a stop: the distance stays as given, to the last bit, and
    // the walk is still pending.
    EXPECT_EQ(crowd.remainingDistance(id), left);

    crowd.setSpeed(id, 3.0f);
    EXPECT_EQ(crowd.speed(id), 3.0f);
    // 3 units at speed 3 take about 60 steps, half the limit; setting the speed is enough, with no
    // new destination.
    EXPECT_GT(walkUntilArrived(crowd, id, 120), 0);
}

TEST_F(NavCrowdWalk, IdsAreSlotsAndAFullCrowdGrows) {
    NavCrowd small(*mesh, 3);
    const int a = small.addAgent(kStart, kRadius, 1.0f);
    const int b = small.addAgent(kStart + glm::vec3(2, 0, 0), kRadius, 1.0f);
    const int c = small.addAgent(kStart + glm::vec3(-2, 0, 0), kRadius, 1.0f);
    const int d = small.addAgent(kStart + glm::vec3(0, 0, 2), kRadius, 1.0f);
    // Three places give ids 0 to 2, so the fourth agent gets 3 and the earlier ids stay valid
    // through the growth.
    EXPECT_EQ(d, 3) << "a full crowd makes room: the next slot";
    EXPECT_GE(small.maxAgents(), 4);
    EXPECT_EQ(small.agentCount(), 4);
    small.removeAgent(b);
    EXPECT_FALSE(small.hasAgent(b));
    EXPECT_TRUE(small.hasAgent(a) && small.hasAgent(c) && small.hasAgent(d));
    const int again = small.addAgent(kBehindWall, kRadius, 2.0f);
    // The freed slot is used before a new one, so an id kept after its agent was removed may later
    // mean another agent.
    EXPECT_EQ(again, b);
    EXPECT_FALSE(small.hasDestination(again)) << "a reused slot starts afresh";
    EXPECT_EQ(small.speed(again), 2.0f);
    expectSamePoint(small.position(again), *mesh->nearestPoint(kBehindWall));
}

}  // namespace
}  // namespace qb
