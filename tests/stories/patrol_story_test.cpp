// The seekers through a camera trip: the confiner, touched by the hider during the opening glide
// or just before the seekers go, traps the big enemy, and the AI seeker still patrols once the
// camera is home.
#include <gtest/gtest.h>

#include <algorithm>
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

TEST(PatrolStory, ACameraTripHoldsTheSeekersOnlyUntilTheMatchPlaysAgain) {
    struct Case {
        const char* what;
        long touch;           // the frame the hider is put on the confiner
        bool spansRelease;    // the trip is still on when the seekers are let go
    };
    const Case cases[] = {
        {"during the opening glide", kSetUp + 18, false},
        {"half a second before the release", kReleased - 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script s;
        s.boot().to(kSetUp - 1).press("Hide").to(c.touch).place("controlled", 10, -10);
        s.dumpEvery(c.touch + 1, kLast, 5);
        const Story story = play(s, Launch("confiner"));

        const long back = story.firstFrame([](const json& d) { return mode(d) == "Play"; });
        ASSERT_NE(back, -1) << "the camera comes home and the match plays again";
        EXPECT_EQ(back > kReleased, c.spansRelease);
        const json& home = story.at(back);
        EXPECT_TRUE(home["characters"]["bigenemy"]["caged"]) << "the trip trapped the big enemy";

        // Within two seconds of Play and the release the AI seeker walks away from where it stood.
        const long from = std::max(back, kReleased);
        const json* before = story.first([&](const json& d) { return d["frame"].get<long>() >= from; });
        ASSERT_NE(before, nullptr);
        const long walked = story.firstFrame([&](const json& d) {
            const long f = d["frame"].get<long>();
            return f > from && f <= from + 120 && d["characters"]["autoplayer"]["walk"].get<bool>() &&
                   (x(d, "autoplayer") != x(*before, "autoplayer") || z(d, "autoplayer") != z(*before, "autoplayer"));
        });
        EXPECT_NE(walked, -1) << "the AI seeker patrols after the trip";
        // The trapped big enemy stays where it was trapped.
        const json& last = story.dumps.back();
        if (mode(last) == "Play") {
            EXPECT_EQ(x(last, "bigenemy"), x(home, "bigenemy"));
            EXPECT_EQ(z(last, "bigenemy"), z(home, "bigenemy"));
        }
    }
}

}  // namespace
}  // namespace stories
