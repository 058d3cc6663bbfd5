// The seekers through a camera trip that holds the match over their release: the confiner,
// touched by the hider just before the seekers go, traps the big enemy, and the AI seeker
// still patrols once the camera is home.
#include <gtest/gtest.h>

#include <string>

#include "StoryRun.h"

namespace stories {
namespace {

constexpr long kSetUp = 61;                  // the tap on Hide is taken here
constexpr long kReleased = kSetUp + 5 * 60;  // the seekers go 5 s later
constexpr long kTouch = kReleased - 30;      // the hider is put on the confiner half a second before
constexpr long kLast = kReleased + 8 * 60;

std::string mode(const json& d) { return d["game"]["mode"]; }
float x(const json& d, const std::string& who) { return d["characters"][who]["position"][0]; }
float z(const json& d, const std::string& who) { return d["characters"][who]["position"][2]; }

TEST(PatrolStory, ACameraTripOverTheReleaseHoldsTheAiSeekerOnlyUntilTheMatchPlaysAgain) {
    Script s;
    s.boot().to(kSetUp - 1).press("Hide").to(kTouch).place("controlled", 10, -10);
    s.dumpEvery(kTouch + 1, kLast, 5);
    const Story story = play(s, Launch("confiner"));

    const long held = story.firstFrame([](const json& d) { return mode(d) == "Pause"; });
    ASSERT_NE(held, -1);
    ASSERT_LT(held, kReleased) << "the trip began before the release";
    const long back = story.firstFrame([&](const json& d) { return d["frame"].get<long>() > held && mode(d) == "Play"; });
    ASSERT_GT(back, kReleased) << "and lasted over it";
    const json& home = story.at(back);
    EXPECT_TRUE(home["characters"]["bigenemy"]["caged"]) << "the trip trapped the big enemy";

    // Within two seconds of Play the AI seeker walks away from where it stood.
    const long walked = story.firstFrame([&](const json& d) {
        const long f = d["frame"].get<long>();
        return f > back && f <= back + 120 && d["characters"]["autoplayer"]["walk"].get<bool>() &&
               (x(d, "autoplayer") != x(home, "autoplayer") || z(d, "autoplayer") != z(home, "autoplayer"));
    });
    EXPECT_NE(walked, -1) << "the AI seeker patrols after the trip";
    // The trapped big enemy stays where it was trapped.
    const json& last = story.at(kLast);
    if (mode(last) == "Play") {
        EXPECT_EQ(x(last, "bigenemy"), x(home, "bigenemy"));
        EXPECT_EQ(z(last, "bigenemy"), z(home, "bigenemy"));
    }
}

}  // namespace
}  // namespace stories
