// The bots that play from the screen: `watch` steps out of the way of a seeker walking at it,
// `read` homes in on a hidden member with the closeness cue alone. Both are played here on an
// open field with simple walking (3 units a second along their steer).
#include <gtest/gtest.h>

#include <algorithm>

#include "app/balance/Bots.h"
#include "app/balance/WalkGrid.h"

namespace balance {
namespace {

constexpr float kStep = 0.1f, kPace = 3.0f;

LevelData openField() {
    LevelData level;
    level.groundSize = {30, 30};
    return level;
}

View seen(float time, glm::vec2 me) {
    View v;
    v.time = time;
    v.me.position = me;
    v.me.active = true;
    v.sight.time = time;
    v.sight.me = me;
    v.sight.meActive = true;
    return v;
}

glm::vec2 walk(glm::vec2 me, const Steer& s) { return s.steer ? me + s.direction * kPace * kStep : me; }

// The nearest the seeker comes to the hider as it walks north through the hider's place.
float closestPass(Strategy strategy) {
    const LevelData level = openField();
    const WalkGrid grid(level);
    auto bot = makeBot(strategy, level, grid, 1);
    glm::vec2 me(0, 0);
    float closest = 100;
    for (int i = 0; i < 50; ++i) {
        const float t = i * kStep;
        const glm::vec2 seeker(0, -8 + 4 * t);
        View v = seen(t, me);
        SeekerSight s;
        s.inView = true;
        s.position = seeker;
        v.sight.seekers.push_back(s);
        me = walk(me, bot->decide(v));
        closest = std::min(closest, glm::distance(me, seeker));
    }
    return closest;
}

TEST(WatchBot, StepsOutOfTheWayOfASeekerWalkingAtIt) {
    EXPECT_LT(closestPass(Strategy::Idle), 0.5f) << "standing still, the seeker walks through";
    EXPECT_GT(closestPass(Strategy::Watch), 2.0f);
}

TEST(WatchBot, WithNoSeekerInViewWaitsByAWall) {
    LevelData level = openField();
    level.walls.push_back({{0, 5}, {10, 2, 1}, 0});   // a wall north of the hider
    const WalkGrid grid(level);
    auto bot = makeBot(Strategy::Watch, level, grid, 1);
    glm::vec2 me(0, -2);
    for (int i = 0; i < 60; ++i) {
        View v = seen(i * kStep, me);
        SeekerSight marker;   // far off, up the screen
        marker.direction = {0, 1};
        marker.nearness = 0;
        v.sight.seekers.push_back(marker);
        me = walk(me, bot->decide(v));
    }
    EXPECT_NEAR(me.y, 3.5f, 1.0f) << "just south of the wall, which stands between it and the seeker";
    EXPECT_LT(std::abs(me.x), 5.0f);
}

TEST(ReadBot, HomesInOnAHiddenMemberByTheClosenessCueAlone) {
    const LevelData level = openField();
    const WalkGrid grid(level);
    for (glm::vec2 hidden : {glm::vec2(3, 2), glm::vec2(-4, -1), glm::vec2(1, -4.5f)}) {
        SCOPED_TRACE(testing::Message() << hidden.x << ", " << hidden.y);
        auto bot = makeBot(Strategy::Read, level, grid, 1);
        glm::vec2 me(0, 0);
        float closest = 100;
        for (int i = 0; i < 80 && closest > 0.6f; ++i) {
            View v = seen(i * kStep, me);
            const float d = glm::distance(me, hidden);
            if (d <= kClosenessReach) v.sight.closeness = d;
            me = walk(me, bot->decide(v));
            closest = std::min(closest, glm::distance(me, hidden));
        }
        EXPECT_LE(closest, 0.6f) << "touched within 8 s";
    }
}

}  // namespace
}  // namespace balance
