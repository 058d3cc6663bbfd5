// Zones met in a Seek match: a teleport pad puts the seeker on its partner pad and the camera's
// glide there holds the match, and the confiner's camera trip traps the big enemy on its way
// out and gives the match back on its way home.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "StoryRun.h"

namespace stories {
namespace {

// The tap on Seek is taken at frame 61; the seeker is free 4 s later.
constexpr long kSetUp = 61;
constexpr long kRunning = kSetUp + 4 * 60;
constexpr float kGlideStep = 25.0f / 60.0f;   // the camera's 25 units a second, per frame

struct Vec {
    float x, y, z;
};
Vec vec(const json& a) { return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float length(Vec a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
bool same(Vec a, Vec b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
std::ostream& operator<<(std::ostream& os, Vec v) { return os << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }

Vec camera(const json& d) { return vec(d["camera"]["position"]); }
Vec where(const json& d, const std::string& who) { return vec(d["characters"][who]["position"]); }
std::string mode(const json& d) { return d["game"]["mode"]; }
// The camera's offset from the seeker, measured at the set-up.
Vec offsetAtSetUp(const Story& story) { return camera(story.at(kSetUp)) - where(story.at(kSetUp), "player"); }

TEST(ZoneStory, ATeleportPadInSeekGlidesTheCameraWhileTheMatchIsHeld) {
    // The "teleport" level: pads at (4, -8) and (16, -16). The seeker is put on the first pad;
    // during the glide a finger drags toward the top of the screen and stays down.
    constexpr long kStep = kRunning + 9;
    constexpr long kDrag = kStep + 10;
    constexpr long kLift = kStep + 110, kSecondDrag = kLift + 2, kEnd = kLift + 40;
    Script s;
    s.boot().to(kSetUp - 1).press("Seek").dumpEach(kSetUp, kSetUp).to(kStep).dump().place("player", 4, -8);
    s.dumpEach(kStep + 1, kDrag).pointerDown(540, 400).to(kDrag + 1).dump().pointerMove(540, 800);
    s.dumpEach(kDrag + 2, kLift).pointerUp().to(kSecondDrag).pointerDown(540, 400);
    s.to(kSecondDrag + 1).pointerMove(540, 800).to(kEnd).dump();
    const Story story = play(s, Launch("teleport"));

    const long moved = story.firstFrame([](const json& d) {
        return d["frame"].get<long>() > kStep && d["characters"]["player"]["position"][0] != 4.0;
    });
    ASSERT_GT(moved, kStep);
    ASSERT_LE(moved, kStep + 2) << "the pad acts at the next physics step";
    const Vec landing = where(story.at(moved), "player");
    const Vec before = where(story.at(kStep), "player");
    EXPECT_EQ(landing.x, 16.0f);
    EXPECT_EQ(landing.z, -16.0f);
    EXPECT_EQ(landing.y, before.y) << "the seeker keeps its own height";
    EXPECT_FALSE(story.at(moved)["characters"]["player"]["walk"]);

    // The glide: straight to the landing plus the set-up's offset at 25 units a second, the
    // match held from its first frame until the camera is there.
    const Vec target = landing + offsetAtSetUp(story);
    const long arrived = story.firstFrame([&](const json& d) {
        return d["frame"].get<long>() >= moved && same(camera(d), target);
    });
    ASSERT_NE(arrived, -1) << "the camera reaches " << target;
    const float distance = length(target - camera(story.at(kStep)));
    const long expected = moved + long(std::ceil(distance / kGlideStep)) - 1;
    EXPECT_LE(std::labs(arrived - expected), 1) << "a glide of " << distance << " units";
    EXPECT_EQ(mode(story.at(kStep)), "Play");
    for (long f = moved; f < arrived; ++f) {
        const json& d = story.at(f);
        EXPECT_EQ(mode(d), "Pause") << "frame " << f;
        const float step = length(camera(d) - camera(story.at(f - 1)));
        EXPECT_NEAR(step, kGlideStep, 1e-3) << "frame " << f;
        EXPECT_LT(length(target - camera(d)), length(target - camera(story.at(f - 1)))) << "frame " << f;
        EXPECT_TRUE(same(where(d, "player"), landing)) << "held: the drag does not steer, frame " << f;
    }
    EXPECT_EQ(mode(story.at(arrived)), "Play") << "the arrival gives the match back";

    // Standing inside the partner pad does not send the seeker back, and the finger that was
    // down during the glide steers nothing until it is lifted and put down again.
    for (long f = arrived; f <= kLift; ++f) {
        EXPECT_TRUE(same(where(story.at(f), "player"), landing)) << "frame " << f;
        EXPECT_EQ(mode(story.at(f)), "Play") << "frame " << f;
    }
    const json& end = story.at(kEnd);
    EXPECT_GT(where(end, "player").z, landing.z + 1) << "a new drag steers the seeker north";
    EXPECT_EQ(mode(end), "Play");
}

TEST(ZoneStory, TheConfinersTripTrapsTheBigEnemyAndComesBack) {
    // The "confiner" level: the big enemy patrols the crowd's quarter; the confiner stands at
    // (10, -10). The seeker is put on it, then away and on it again after the trip.
    constexpr long kStep = kRunning + 9;
    constexpr long kLast = kStep + 200;
    Script s;
    s.boot().to(kSetUp - 1).press("Seek").dumpEach(kSetUp, kSetUp).to(kStep).dump().place("player", 10, -10);
    s.dumpEach(kStep + 1, kLast);
    const Story story = play(s, Launch("confiner"));

    const long began = story.firstFrame([](const json& d) { return d["frame"].get<long>() > kStep && mode(d) == "Pause"; });
    ASSERT_GT(began, kStep);
    ASSERT_LE(began, kStep + 2) << "the confiner acts at the next physics step";
    const Vec offset = offsetAtSetUp(story);

    // Out: the camera goes to where the big enemy was and traps it on arrival.
    const long trapped = story.firstFrame([](const json& d) { return d["characters"]["bigenemy"]["caged"].get<bool>(); });
    ASSERT_GT(trapped, began) << "the big enemy is trapped when the camera reaches it, not before";
    const Vec firstPoint = camera(story.at(trapped));
    EXPECT_FALSE(same(camera(story.at(trapped - 1)), firstPoint)) << "the camera arrives in the frame of the trap";
    const Vec enemyThen = where(story.at(began - 1), "bigenemy") + offset;
    EXPECT_LT(length(firstPoint - enemyThen), 0.1f) << firstPoint << " against " << enemyThen;
    const Vec enemyTrapped = where(story.at(trapped), "bigenemy");
    EXPECT_FALSE(story.at(trapped)["characters"]["bigenemy"]["walk"]);

    // A second of waiting there, then home to the seeker, still on the confiner.
    for (long f = trapped; f <= trapped + 60; ++f)
        EXPECT_TRUE(same(camera(story.at(f)), firstPoint)) << "waiting at the big enemy, frame " << f;
    const Vec home = where(story.at(began), "player") + offset;
    const long back = story.firstFrame([&](const json& d) {
        return d["frame"].get<long>() > trapped && same(camera(d), home);
    });
    ASSERT_NE(back, -1) << "the camera comes back to " << home;
    for (long f = began; f < back; ++f) EXPECT_EQ(mode(story.at(f)), "Pause") << "frame " << f;
    EXPECT_EQ(mode(story.at(back)), "Play");
    // Stopped while the trip lasts; the cage stays on for good (the patrol may walk it on later).
    for (long f = trapped; f <= back; ++f)
        EXPECT_TRUE(same(where(story.at(f), "bigenemy"), enemyTrapped)) << "stopped, frame " << f;
    for (long f = trapped; f <= kLast; ++f)
        EXPECT_TRUE(story.at(f)["characters"]["bigenemy"]["caged"]) << "frame " << f;
}

TEST(ZoneStory, TheConfinerActsOnce) {
    constexpr long kStep = kRunning + 9;
    constexpr long kAway = kStep + 220, kAgain = kAway + 10, kLast = kAgain + 60;
    Script s;
    s.boot().to(kSetUp - 1).press("Seek").to(kStep).place("player", 10, -10);
    s.to(kAway).dump().place("player", 0, -16).to(kAgain).place("player", 10, -10);
    s.dumpEach(kAgain + 1, kLast);
    const Story story = play(s, Launch("confiner"));

    ASSERT_EQ(mode(story.at(kAway)), "Play") << "the trip is over";
    const Vec still = camera(story.at(kAgain + 1));
    for (long f = kAgain + 1; f <= kLast; ++f) {
        EXPECT_EQ(mode(story.at(f)), "Play") << "no second trip, frame " << f;
        EXPECT_TRUE(same(camera(story.at(f)), still)) << "frame " << f;
    }
}

}  // namespace
}  // namespace stories
