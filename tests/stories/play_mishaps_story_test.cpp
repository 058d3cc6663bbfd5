// Mishaps found in play, each played end to end: quick taps on the ways out of a match, a
// freed crowd member, and a finger put down during the Seek 3-2-1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "StoryRun.h"

namespace stories {
namespace {

constexpr long kSetUp = 61;   // the tap of the first choice is taken here

std::vector<std::string> scenes(const json& d) { return d["scenes"].get<std::vector<std::string>>(); }

long levelScenes(const json& d) {
    const auto names = scenes(d);
    return std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.rfind("Level", 0) == 0; });
}

double distance(const json& a, const json& b) {
    const double dx = a[0].get<double>() - b[0].get<double>(), dz = a[2].get<double>() - b[2].get<double>();
    return std::sqrt(dx * dx + dz * dz);
}

// Every dump of a scene change shows at most one level scene, and the new level's crowd walks.
void expectOneLevelThroughout(const Story& story, long from, const std::vector<std::string>& after, long settled) {
    for (const json& d : story.dumps) {
        if (d["frame"].get<long>() < from) continue;
        EXPECT_LE(levelScenes(d), 1) << "frame " << d["frame"] << ": " << d["scenes"].dump();
    }
    EXPECT_EQ(scenes(story.at(settled)), after);
}

TEST(PlayMishapsStory, TwoSkipTapsInOneFrameLeaveOneLevelScene) {
    Script s;
    s.boot().to(kSetUp - 1).press("Hide").to(kSetUp + 30);
    s.press("SkipLevel").press("SkipLevel");   // both taken in the same frame
    s.dumpEvery(kSetUp + 31, kSetUp + 131, 2);
    s.to(kSetUp + 180).press("Hide").to(kSetUp + 300).dump();
    const Story story = play(s, "three");
    ASSERT_EQ(story.status, 0) << story.errors;

    EXPECT_EQ(story.at(kSetUp + 31)["prefs"]["LevelNumber"], 3) << "each tap raises the level once";
    expectOneLevelThroughout(story, kSetUp + 31, {"GamePlay", "Level3"}, kSetUp + 131);
    const json& later = story.at(kSetUp + 300);
    EXPECT_EQ(scenes(later), (std::vector<std::string>{"GamePlay", "Level3"}));
    EXPECT_EQ(later["characters"]["agents"].size(), 4u) << "one crowd";
}

TEST(PlayMishapsStory, TwoRestartTapsAFrameApartLeaveOneLevelScene) {
    Script s;
    s.boot().to(kSetUp - 1).press("Hide").to(kSetUp + 30).press("Restart").to(kSetUp + 31).press("Restart");
    s.dumpEvery(kSetUp + 32, kSetUp + 132, 1);
    s.to(kSetUp + 180).press("Hide").to(kSetUp + 181).dump().to(kSetUp + 221).dump();
    const Story story = play(s, "three");
    ASSERT_EQ(story.status, 0) << story.errors;

    expectOneLevelThroughout(story, kSetUp + 32, {"GamePlay", "Level1"}, kSetUp + 132);
    // The one crowd there is wanders once the match is set up.
    const json& start = story.at(kSetUp + 181);
    const json& later = story.at(kSetUp + 221);
    ASSERT_EQ(later["characters"]["agents"].size(), 4u);
    int walked = 0;
    for (size_t i = 0; i < 4; ++i)
        if (distance(start["characters"]["agents"][i]["position"], later["characters"]["agents"][i]["position"]) > 0.5)
            ++walked;
    EXPECT_GE(walked, 3) << "every free agent walks (one gave its place to the controlled agent)";
}

// The "freed" level: the hide layout with a 20 s countdown. The AI seeker comes out 5 s after
// the set-up; the story brings it onto an agent in the quiet south-east quarter, sends it away,
// and brings the controlled agent onto the caged one.
TEST(PlayMishapsStory, AFreedCrowdMemberRunsOffAndWandersAgain) {
    const int replaced = replacedAgent("freed");
    ASSERT_GE(replaced, 0);
    const int member = replaced == 0 ? 1 : 0;
    const std::string agent = "agent:" + std::to_string(member);
    constexpr long kSeekersOut = kSetUp + 5 * 60;
    constexpr long kCaught = kSeekersOut + 30;
    constexpr long kFreed = kCaught + 30;
    constexpr float kSpotX = 10, kSpotZ = -2;

    Script s;
    s.boot().to(kSetUp - 1).press("Hide").to(kSetUp).place("controlled", 15, -15);
    s.to(kCaught).place(agent, kSpotX, kSpotZ).place("autoplayer", kSpotX, kSpotZ).to(kCaught + 2).dump();
    s.place("autoplayer", 18, 18).to(kFreed - 1).dump();
    s.place("controlled", kSpotX, kSpotZ).to(kFreed + 1).dump();
    s.place("controlled", 15, -15);
    s.dumpEvery(kFreed + 60, kFreed + 360, 60);
    const Story story = play(s, "freed");
    ASSERT_EQ(story.status, 0) << story.errors;

    const json& caught = story.at(kCaught + 2)["characters"]["agents"][member];
    ASSERT_TRUE(caught["caged"]) << "the AI seeker caught it";
    const json& cage = story.at(kFreed - 1)["characters"]["agents"][member]["position"];

    const json& freed = story.at(kFreed + 1);
    ASSERT_FALSE(freed["characters"]["agents"][member]["caged"]) << "the controlled agent freed it";
    EXPECT_EQ(freed["objective"]["current"], 0);
    // From then on it walks, at its freed speed of 1, away from the cage and on over the map.
    for (long f = kFreed + 60; f <= kFreed + 360; f += 60) {
        const json& a = story.at(f)["characters"]["agents"][member];
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_FALSE(a["caged"]);
        EXPECT_TRUE(a["walk"]);
        EXPECT_EQ(a["speed"], 1.0);
        const json& before = story.at(f == kFreed + 60 ? kFreed + 1 : f - 60)["characters"]["agents"][member]["position"];
        EXPECT_GT(distance(before, a["position"]), 0.8) << "a second's walk";
    }
    EXPECT_GT(distance(cage, story.at(kFreed + 360)["characters"]["agents"][member]["position"]), 4.0);
}

// A finger put down during the 3-2-1 and dragged left steers nothing when the match starts (its
// anchor was never taken: no run from the screen's corner); lifted and put down again, it steers.
TEST(PlayMishapsStory, AFingerPutDownDuringTheCountSteersOnlyOncePutDownAgain) {
    constexpr long kRunning = kSetUp + 4 * 60;
    constexpr long kAgain = kRunning + 40;
    Script s;
    s.boot().to(kSetUp - 1).press("Seek").to(kSetUp + 60).pointerDown(540, 900).to(kSetUp + 61);
    s.pointerMove(400, 900).to(kRunning - 1).dump();
    s.dumpEvery(kRunning + 5, kRunning + 35, 30);
    s.pointerUp().to(kAgain).pointerDown(540, 900).to(kAgain + 1).pointerMove(400, 900);
    s.dumpEvery(kAgain + 5, kAgain + 35, 30);
    const Story story = play(s, "seek");
    ASSERT_EQ(story.status, 0) << story.errors;

    EXPECT_EQ(story.at(kRunning - 1)["game"]["mode"], "Pause");
    const json& start = story.at(kRunning + 5)["characters"]["player"];
    const json& held = story.at(kRunning + 35)["characters"]["player"];
    EXPECT_EQ(story.at(kRunning + 35)["game"]["mode"], "Play");
    EXPECT_FALSE(held["walk"]);
    EXPECT_LT(distance(start["position"], held["position"]), 0.01) << "the held finger steers nothing";

    const json& from = story.at(kAgain + 5)["characters"]["player"];
    const json& later = story.at(kAgain + 35)["characters"]["player"];
    EXPECT_NEAR(later["yaw"].get<double>(), 270.0, 0.01) << "facing left, as the new drag goes";
    EXPECT_TRUE(later["walk"]);
    const double dx = later["position"][0].get<double>() - from["position"][0].get<double>();
    const double dz = later["position"][2].get<double>() - from["position"][2].get<double>();
    EXPECT_LT(dx, -2.0) << "half a second at full throttle to the left";
    EXPECT_NEAR(dz, 0.0, 0.05);
}

}  // namespace
}  // namespace stories
