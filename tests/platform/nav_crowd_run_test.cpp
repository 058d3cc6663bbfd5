// The crowd as a whole: a zero step moves nobody, the same calls give the same positions,
// and a crowd crossing itself gets through.
#include "nav_test_level.h"

#include <vector>

namespace qb {
namespace {

using namespace navtest;

struct Snapshot {
    std::vector<glm::vec3> positions;
    std::vector<float> remaining;
};

Snapshot snapshot(const NavCrowd& crowd, const std::vector<int>& ids) {
    Snapshot s;
    for (int id : ids) {
        s.positions.push_back(crowd.position(id));
        s.remaining.push_back(crowd.remainingDistance(id));
    }
    return s;
}

void expectSame(const Snapshot& a, const Snapshot& b) {
    ASSERT_EQ(a.positions.size(), b.positions.size());
    for (size_t i = 0; i < a.positions.size(); ++i) {
        expectSamePoint(a.positions[i], b.positions[i]);
        EXPECT_EQ(a.remaining[i], b.remaining[i]) << "agent " << i;
    }
}

// Twelve agents criss-crossing the test level, with stops, a warp and a speed change on the
// way, so every kind of call takes part.
Snapshot scriptedRun(int steps) {
    auto mesh = buildTestLevel();
    NavCrowd crowd(*mesh, 16);
    std::vector<int> ids;
    for (int i = 0; i < 12; ++i) {
        const float z = -8.25f + 1.5f * static_cast<float>(i);
        ids.push_back(crowd.addAgent({-1.5f, 0.0f, z}, kRadius, 2.5f + 0.1f * static_cast<float>(i)));
        crowd.setDestination(ids.back(), {8.5f, 0.0f, -z});
    }
    for (int step = 0; step < steps; ++step) {
        if (step == 40) crowd.setStopped(ids[3], true);
        if (step == 90) crowd.setStopped(ids[3], false);
        if (step == 60) crowd.warp(ids[5], {-2.0f, 0.0f, -8.0f});
        if (step == 70) crowd.setSpeed(ids[7], 5.0f);
        crowd.update(kDt);
    }
    return snapshot(crowd, ids);
}

TEST(NavCrowdRun, TheSameCallsGiveTheSamePositions) {
    const Snapshot first = scriptedRun(300);
    const Snapshot second = scriptedRun(300);
    expectSame(first, second);
    // And the run really went somewhere: everyone is past the wall.
    for (const glm::vec3& p : first.positions) EXPECT_GT(p.x, 0.5f);
}

TEST(NavCrowdRun, AZeroOrNegativeStepMovesNobody) {
    auto mesh = buildTestLevel();
    NavCrowd crowd(*mesh, 16);
    std::vector<int> ids;
    for (int i = 0; i < 5; ++i) {
        ids.push_back(crowd.addAgent({-7.0f, 0.0f, -8.0f + 2.0f * static_cast<float>(i)}, kRadius, 3.0f));
        crowd.setDestination(ids.back(), kBehindWall);
    }
    // Two agents placed on top of each other: a real step would push them apart.
    ids.push_back(crowd.addAgent({5.0f, 0.0f, 5.0f}, kRadius, 3.0f));
    ids.push_back(crowd.addAgent({5.0f, 0.0f, 5.0f}, kRadius, 3.0f));
    for (int i = 0; i < 20; ++i) crowd.update(kDt);
    const Snapshot before = snapshot(crowd, ids);
    for (double dt : {0.0, 0.0, -kDt, -1.0}) crowd.update(dt);
    expectSame(snapshot(crowd, ids), before);
}

// Two files of agents swap sides head-on across an open field: avoidance lets them pass
// and every one lands on its own target.
TEST(NavCrowdRun, ACrowdCrossingItselfGetsThrough) {
    NavGeometry open;
    open.groundMin = {-14.0f, -10.0f};
    open.groundMax = {14.0f, 10.0f};
    auto mesh = NavMesh::build(open);
    ASSERT_NE(mesh, nullptr);
    NavCrowd crowd(*mesh, 64);
    std::vector<int> ids;
    std::vector<glm::vec3> targets;
    for (int i = 0; i < 16; ++i) {
        const float z = -7.5f + static_cast<float>(i);
        for (float side : {-1.0f, 1.0f}) {
            ids.push_back(crowd.addAgent({side * 11.0f, 0.0f, z}, kRadius, 3.0f));
            targets.push_back({-side * 11.0f, 0.0f, z});
            EXPECT_GT(crowd.setDestination(ids.back(), targets.back()), 21.9f);
        }
    }
    int arrived = 0;
    for (int step = 0; step < 60 * 30 && arrived < static_cast<int>(ids.size()); ++step) {
        crowd.update(kDt);
        arrived = 0;
        for (int id : ids) arrived += crowd.remainingDistance(id) == 0.0f ? 1 : 0;
    }
    EXPECT_EQ(arrived, static_cast<int>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i) {
        if (crowd.remainingDistance(ids[i]) == 0.0f)
            expectSamePoint(crowd.position(ids[i]), *mesh->nearestPoint(targets[i]));
    }
}

}  // namespace
}  // namespace qb
