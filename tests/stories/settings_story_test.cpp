// The settings panel opened in a match: game time stands still (the countdown, the crowd) while
// the music plays on, and closing it lets the countdown go on from the very point it stood at.
#include <gtest/gtest.h>

#include "StoryRun.h"

namespace stories {
namespace {

// The "two" levels: a Hide match of 3 s, its ticks at 121 and 181 and its decision at 241 when
// nothing holds it.
constexpr long kSetUp = 61;
constexpr long kOpen = kSetUp + 40;         // the tap on Settings, 40 frames into the first second
constexpr long kClose = kOpen + 299;        // the tap on Cancel
// Game time stands still from the frame after the open tap; the frames around the tick and the
// decision that would follow are dumped.
constexpr long kHeld = kClose - kOpen;
constexpr long kTick = kSetUp + 60 + kHeld, kDecided = kSetUp + 3 * 60 + kHeld;

TEST(SettingsStory, ThePanelFreezesTheCountdownAndResumesItWhereItStood) {
    Script s;
    s.boot().to(kSetUp - 1).press("Hide").dumpEach(kSetUp, kSetUp).to(kOpen - 1).dump().press("Settings");
    s.dumpEvery(kOpen, kClose - 1, 13).press("Cancel").dumpEach(kClose, kClose + 3);
    s.dumpEach(kTick - 3, kTick + 3).dumpEach(kDecided - 3, kDecided + 3);
    const Story story = play(s, Launch("two"));

    const json& before = story.at(kOpen - 1);
    EXPECT_EQ(before["timeScale"], 1.0);
    EXPECT_EQ(before["timer"]["total"], 2);
    const json& opened = story.at(kOpen);
    EXPECT_EQ(opened["timeScale"], 0.0);
    EXPECT_TRUE(opened["hud"]["settingsShown"]);
    const double frozenAt = opened["time"];

    for (const json& d : story.dumps) {
        const long f = d["frame"];
        if (f < kOpen || f >= kClose) continue;
        EXPECT_EQ(d["time"], frozenAt) << "frame " << f;
        EXPECT_EQ(d["timeScale"], 0.0) << "frame " << f;
        EXPECT_EQ(d["timer"]["total"], 2) << "frame " << f;
        EXPECT_EQ(d["hud"]["time"], "00 : 02") << "frame " << f;
        EXPECT_EQ(d["characters"]["agents"], opened["characters"]["agents"]) << "the crowd stands still, frame " << f;
        EXPECT_TRUE(d["sounds"]["GameplayTitleTrack"]["playing"]) << "the music plays on, frame " << f;
    }

    const json& closed = story.at(kClose);
    EXPECT_EQ(closed["timeScale"], 1.0);
    EXPECT_FALSE(closed["hud"]["settingsShown"]);

    // Everything after the close comes as many frames later as game time stood still.
    const long resumed = story.firstFrame([&](const json& d) { return d["time"].get<double>() > frozenAt; });
    ASSERT_GT(resumed, kClose - 1);
    const long held = resumed - (kOpen + 1);
    ASSERT_EQ(held, kHeld) << "game time runs again from the frame after the close tap";
    const long tick = kTick, decided = kDecided;
    EXPECT_EQ(story.at(tick - 1)["hud"]["time"], "00 : 02");
    EXPECT_EQ(story.at(tick)["hud"]["time"], "00 : 01") << "the second goes on from where it stood";
    EXPECT_DOUBLE_EQ(story.at(tick)["time"].get<double>(), story.at(kSetUp)["time"].get<double>() + 1.0);
    EXPECT_EQ(story.at(decided - 1)["game"]["mode"], "Play");
    EXPECT_EQ(story.at(decided)["game"]["mode"], "Pause") << "decided after 3 s of game time";
    ASSERT_FALSE(story.at(decided)["analytics"].empty());
    EXPECT_EQ(story.at(decided)["analytics"].back()["status"], "complete");
}

}  // namespace
}  // namespace stories
