// What the balance bots see: the camera's picture worked out from the driver's dump, the edge
// markers of seekers out of it, the crowd before it fades, the closeness cue and footprints.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "../support/SimRun.h"
#include "app/balance/Senses.h"
#include "app/sim/GameHooks.h"

namespace balance {
namespace {

using nlohmann::json;

// A camera 10 up and 8 south of (0, 0), looking at it, on a portrait screen.
json cameraOverOrigin() {
    const glm::vec3 eye(0, 10, -8);
    // North is +z and east is +x in a left-handed space, so the camera south of the origin looks
    // north with east on its right.
    const glm::mat4 view = glm::lookAtLH(eye, glm::vec3(0), glm::vec3(0, 1, 0));
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1080.0f / 1920.0f, 0.3f, 300.0f);
    const glm::mat4 vp = projection * view;
    json m = json::array();
    // Columns outside and rows inside give sixteen numbers in the order glm stores a matrix, the
    // layout the tests hand to Picture::fromDump.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) m.push_back(vp[c][r]);
    return {{"position", {eye.x, eye.y, eye.z}}, {"fov", 60}, {"viewProj", m}, {"viewport", {1080, 1920}}};
}

// Characters stand on the ground, so the dump's y is always 0 here and a test's second coordinate
// is z.
json character(float x, float z, bool visible = true, bool caged = false) {
    return {{"active", true}, {"position", {x, 0, z}}, {"caged", caged}, {"visible", visible}, {"walk", true}};
}

// A Hide match: the controlled hider stands at the origin, the AI seeker is the autoplayer and the
// player is null. Distances to the seeker are therefore just the lengths of the positions the
// tests pass in.
json hideDump(json autoplayer, json bigenemy = nullptr) {
    return {{"time", 10.0},
            {"camera", cameraOverOrigin()},
            {"characters",
             {{"controlled", character(0, 0)}, {"player", nullptr}, {"autoplayer", autoplayer},
              {"bigenemy", bigenemy}, {"agents", json::array()}}}};
}

// A Seek match is the mirror of hideDump: the player's seeker is at the origin and the hiders are
// the agents. The time matters only to tests of things that age, such as footprints.
json seekDump(json agents, double time = 10.0) {
    return {{"time", time},
            {"camera", cameraOverOrigin()},
            {"characters",
             {{"player", character(0, 0)}, {"controlled", nullptr}, {"autoplayer", nullptr}, {"bigenemy", nullptr},
              {"agents", agents}}}};
}

TEST(Picture, ProjectsWhatTheCameraSees) {
    const auto picture = Picture::fromDump(cameraOverOrigin());
    ASSERT_TRUE(picture);
    const auto centre = picture->project({0, 0, 0});
    // The camera looks straight at the origin, so it must land on the middle of the 1080 by 1920
    // screen.
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 540, 1);
    EXPECT_NEAR(centre->y, 960, 1);
    EXPECT_TRUE(picture->shows({2, 0, 3}));
    // At the origin's depth of about 12.8 units the picture reaches only about 4.2 units to each
    // side (12.8 x tan 30° x 0.5625), so 20 is well outside.
    EXPECT_FALSE(picture->shows({20, 0, 0})) << "far to the right";
    // The point lies behind the camera's plane, where a plain perspective divide would still yield
    // a pixel; project has to return nothing instead.
    EXPECT_FALSE(picture->project({0, 0, -30})) << "behind the camera";
    // Up the screen is north on the ground, right is east.
    const glm::vec2 up = picture->groundDirection({0, 0}, {0, 1});
    EXPECT_NEAR(up.x, 0, 1e-3);
    EXPECT_NEAR(up.y, 1, 1e-3);
    const glm::vec2 right = picture->groundDirection({0, 0}, {1, 0});
    EXPECT_NEAR(right.x, 1, 1e-3);
    EXPECT_FALSE(Picture::fromDump(json{{"position", {0, 0, 0}}, {"fov", 60}})) << "a dump without the matrix";
}

TEST(Senses, ASeekerInViewIsSeenWhereItStandsAndOneOutOfViewByItsMarker) {
    const LevelData level;
    struct Case {
        const char* what;
        json dump;
        bool inView;
        glm::vec2 position, direction;
        float nearness;
    };
    // The seeker really stands 40 north, which by itself gives direction (0, 1) and nearness 0.
    // The marker contradicts that on purpose: right edge at mid-height means (1, 0), and its scale
    // of 1.5 is expected back as nearness 0.5, so the last case passes only if the marker wins.
    json cued = hideDump(character(0, 40));
    cued["cues"] = {{"markers", {{{"target", "autoplayer"}, {"screen", {1080, 960}}, {"scale", 1.5}, {"pulse", 0}}}},
                    {"proximity", {{"active", false}, {"distance", nullptr}, {"period", nullptr}}}};
    // Out of view the expected position is (0, 0): a bot learns only a direction and a coarse
    // nearness, never the true place.
    const Case cases[] = {
        {"in view", hideDump(character(2, 3)), true, {2, 3}, {0, 0}, 0},
        {"out of view, far north", hideDump(character(0, 40)), false, {0, 0}, {0, 1}, 0},
        {"out of view, 12 east", hideDump(character(12, 0)), false, {0, 0}, {1, 0}, 0.5f},
        {"the game's own marker, at the right edge", cued, false, {0, 0}, {1, 0}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Senses for each case, because one object remembers things between looks and could
        // carry them into the next case.
        Senses senses(level);
        const Sight s = senses.look(c.dump, false);
        ASSERT_EQ(s.seekers.size(), 1u);
        EXPECT_EQ(s.seekers[0].inView, c.inView);
        EXPECT_NEAR(s.seekers[0].position.x, c.position.x, 1e-3);
        EXPECT_NEAR(s.seekers[0].position.y, c.position.y, 1e-3);
        EXPECT_NEAR(s.seekers[0].direction.x, c.direction.x, 1e-3);
        EXPECT_NEAR(s.seekers[0].direction.y, c.direction.y, 1e-3);
        EXPECT_FLOAT_EQ(s.seekers[0].nearness, c.nearness);
    }
    EXPECT_EQ(Senses(level).look(hideDump(character(1, 1, true, true)), false).seekers.size(), 0u)
        << "a caged seeker is no danger";
}

TEST(Senses, NearnessGrowsInQuarterStepsAsTheSeekerComes) {
    // The distances lie on both sides of each change: 5 still counts as fully near, 9 has already
    // dropped a quarter, and from 24 on nothing is left.
    const std::pair<float, float> table[] = {{3, 1}, {5, 1}, {9, 0.75f}, {14, 0.5f}, {19, 0.25f}, {24, 0}, {40, 0}};
    for (auto [distance, nearness] : table) EXPECT_FLOAT_EQ(nearnessAt(distance), nearness) << distance;
}

TEST(Senses, SeekSeesTheShownCrowdAndFeelsOnlyTheNearHidden) {
    const LevelData level;
    Senses senses(level);
    // One agent for each rule: in the picture, far outside it, caged, and hidden at distance 3.
    const json agents = {character(1, 2), character(30, 0), character(0, 4, true, true), character(3, 0, false)};
    const Sight s = senses.look(seekDump(agents), true);
    ASSERT_EQ(s.crowdShown.size(), 1u) << "the one in the picture, not the far one nor the caged one";
    EXPECT_EQ(s.crowdShown[0], glm::vec2(1, 2));
    ASSERT_TRUE(s.closeness);
    // The shown member is nearer, at about 2.24, yet the closeness is 3: only the hidden one is
    // felt.
    EXPECT_FLOAT_EQ(*s.closeness, 3);
    EXPECT_FALSE(senses.look(seekDump({character(6, 0, false)}), true).closeness) << "beyond 5";

    // A hidden member at 6 gives no closeness of its own, so the 4.5 can come only from the dump's
    // cue.
    json cued = seekDump({character(6, 0, false)});
    cued["cues"] = {{"markers", json::array()}, {"proximity", {{"active", true}, {"distance", 4.5}, {"period", 0.5}}}};
    ASSERT_TRUE(senses.look(cued, true).closeness);
    EXPECT_FLOAT_EQ(*senses.look(cued, true).closeness, 4.5f) << "the game's own cue when it gives one";
}

TEST(Senses, AMemberWalkingOutOfAStainLeavesMarksSeenForTwoSeconds) {
    LevelData level;
    level.stains.push_back({{{0, 0}, {2, 2}}, glm::vec4(1)});
    Senses senses(level);
    senses.look(seekDump({character(0, 0, false)}, 1.0), true);   // in the stain
    // The largest number of marks over the walk is kept, since early marks may fade before the
    // last look.
    size_t most = 0;
    // The member moves 0.3 units every 0.1 s and ends at x = 6 at time 3.0. It stays invisible, so
    // its marks are what gives it away.
    for (int i = 1; i <= 20; ++i) most = std::max(most, senses.look(seekDump({character(0.3f * i, 0, false)}, 1.0 + 0.1 * i), true).footprints.size());
    EXPECT_GE(most, 3u) << "a trail of marks behind it";
    // Five seconds after the last look and from the same spot, so no new step can leave a mark
    // that hides the fading of the old ones.
    const Sight later = senses.look(seekDump({character(6, 0, false)}, 8.0), true);
    EXPECT_TRUE(later.footprints.empty()) << "faded";
}

TEST(Senses, TheRealDumpsPictureShowsTheHiderItFollows) {
    qb::sim::DriverHooks hooks;
    qb::sim::registerGameDriverHooks(hooks);
    // Runs the real game, which ties the hand-made dumps above to the format the driver writes.
    // The screen size is set before boot, and the 400 frames after the press let the match get
    // going before the dump.
    const test_support::SimRun r = test_support::runSimHere(
        {"--seed", "1", "--data", QB_DATA_DIR, "-"}, hooks,
        "screen 1080 1920\nboot\nframes 60\npress Hide\nframes 400\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const json d = test_support::lastDump(r);
    ASSERT_TRUE(d["camera"].contains("viewProj"));
    EXPECT_EQ(d["camera"]["viewport"], json::array({1080, 1920}));
    const auto picture = Picture::fromDump(d["camera"]);
    ASSERT_TRUE(picture);
    const json& p = d["characters"]["controlled"]["position"];
    EXPECT_TRUE(picture->shows({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()}));
    const json& q = d["characters"]["autoplayer"]["position"];
    // The seeker may stand outside the frame, so it is only projected, while the followed hider
    // must be shown.
    const auto seeker = picture->project({q[0].get<float>(), q[1].get<float>(), q[2].get<float>()});
    ASSERT_TRUE(seeker) << "the AI seeker is in front of the camera";
}

}  // namespace
}  // namespace balance
