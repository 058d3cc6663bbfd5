// Hide matches played from the boot to their result: won when the countdown runs out, lost one
// second after the AI seeker cages the controlled agent, and the single end of a match whose
// countdown runs out inside that second.
#include <gtest/gtest.h>

#include "StoryRun.h"

namespace stories {
namespace {

// The "hide" levels: a countdown of 7 s. The tap is taken at frame 61, which sets the match up
// and starts the countdown at once; the seekers come 5 s later; the countdown decides 7 s
// after the set-up.
constexpr long kSetUp = 61;
constexpr long kSeekersOut = kSetUp + 5 * 60;
constexpr long kTimeOut = kSetUp + 7 * 60;
// Where no one walks: the controlled agent waits here, and the stories bring the seeker here.
constexpr float kCornerX = 15, kCornerZ = -15;

// Boot, choose Hide and send the controlled agent to the quiet corner.
Script hideMatch() {
    Script s;
    s.boot().to(kSetUp - 1).press("Hide").dumpEach(kSetUp - 1, kSetUp);
    s.place("controlled", kCornerX, kCornerZ);
    return s;
}

bool caged(const json& d) { return d["characters"]["controlled"]["caged"].get<bool>(); }

TEST(HideStory, WonWhenTheCountdownRunsOut) {
    Script s = hideMatch();
    for (long second = 1; second <= 6; ++second) s.to(kSetUp + second * 60).dump();
    s.dumpEach(kTimeOut - 1, kTimeOut);
    s.dumpEach(kTimeOut + 179, kTimeOut + 180);
    const Story story = play(s, "hide");

    const json& before = story.at(kSetUp - 1);
    EXPECT_EQ(before["game"]["mode"], "Pause") << "nothing runs before the choice";
    EXPECT_TRUE(events(before).empty());

    const json& setUp = story.at(kSetUp);
    EXPECT_EQ(setUp["game"]["mode"], "Play") << "a Hide match runs from its set-up";
    EXPECT_EQ(setUp["game"]["function"], "Hide");
    EXPECT_EQ(setUp["hud"]["time"], "00 : 06");
    EXPECT_EQ(events(setUp), std::vector<std::string>{"start Hide 1"});
    EXPECT_TRUE(setUp["characters"]["controlled"]["active"]);
    EXPECT_FALSE(setUp["characters"]["player"]["active"]);
    EXPECT_TRUE(setUp["characters"]["autoplayer"]["active"]);
    EXPECT_FALSE(setUp["hud"]["remainingPanelShown"]) << "no catch panel for the hider";
    EXPECT_EQ(setUp["hud"]["timePanelX"], 0.0) << "the time panel sits at the centre";

    // One tick a second, down to zero one second before the decision.
    const char* texts[] = {"00 : 05", "00 : 04", "00 : 03", "00 : 02", "00 : 01", "00 : 00"};
    for (long second = 1; second <= 6; ++second) {
        const json& d = story.at(kSetUp + second * 60);
        EXPECT_EQ(d["hud"]["time"], texts[second - 1]) << "second " << second;
        EXPECT_EQ(d["game"]["mode"], "Play") << "second " << second;
    }
    EXPECT_TRUE(story.at(kSeekersOut)["characters"]["autoplayer"]["walk"]) << "the AI seeker patrols from 5 s on";

    const json& last = story.at(kTimeOut - 1);
    EXPECT_EQ(last["game"]["mode"], "Play");
    EXPECT_EQ(events(last).size(), 1u);

    const json& decided = story.at(kTimeOut);
    EXPECT_EQ(decided["game"]["mode"], "Pause");
    EXPECT_EQ(events(decided), (std::vector<std::string>{"start Hide 1", "complete Hide 1"}));
    EXPECT_FALSE(decided["characters"]["controlled"]["caged"]);
    EXPECT_TRUE(decided["characters"]["controlled"]["win"]) << "the hider dances";
    EXPECT_TRUE(decided["sounds"]["GameCompletionSound"]["playing"]);
    EXPECT_FALSE(decided["hud"]["completionShown"]) << "the panel waits 3 s";

    EXPECT_FALSE(story.at(kTimeOut + 179)["hud"]["completionShown"]);
    const json& panel = story.at(kTimeOut + 180);
    EXPECT_TRUE(panel["hud"]["completionShown"]);
    EXPECT_FALSE(panel["hud"]["failureShown"]);
    EXPECT_EQ(panel["hud"]["gold"], "0") << "no gold was picked up in this match";
    // The crowd and the AI seeker froze where the decision found them.
    EXPECT_EQ(panel["characters"]["agents"], decided["characters"]["agents"]);
    EXPECT_EQ(panel["characters"]["autoplayer"]["position"], decided["characters"]["autoplayer"]["position"]);
    EXPECT_EQ(events(panel).size(), 2u);
}

TEST(HideStory, LostOneSecondAfterTheControlledAgentIsCaged) {
    // The AI seeker is brought onto the controlled agent half a second after it came out.
    constexpr long kBrought = kSeekersOut + 30;
    Script s = hideMatch();
    s.to(kBrought).place("autoplayer", kCornerX, kCornerZ);
    s.dumpEach(kBrought, kBrought + 4);
    s.dumpEach(kBrought + 58, kBrought + 65);
    s.to(kTimeOut + 60).dump();
    const Story story = play(s, "hide");

    ASSERT_FALSE(caged(story.at(kBrought)));
    const long caught = story.firstFrame(caged);
    ASSERT_GT(caught, kBrought) << "the AI seeker cages the controlled agent at the next physics step";
    ASSERT_LE(caught, kBrought + 2);
    const json& atCatch = story.at(caught);
    EXPECT_EQ(atCatch["objective"]["current"], 1);
    EXPECT_EQ(atCatch["hud"]["catches"], "1 / 4");
    EXPECT_FALSE(atCatch["characters"]["controlled"]["walk"]);
    EXPECT_EQ(atCatch["game"]["mode"], "Play");
    EXPECT_TRUE(atCatch["sounds"]["CatchSound"]["playing"]);

    const json& justBefore = story.at(caught + 59);
    EXPECT_EQ(justBefore["game"]["mode"], "Play");
    EXPECT_FALSE(justBefore["hud"]["failureShown"]);
    EXPECT_EQ(events(justBefore).size(), 1u);
    EXPECT_EQ(justBefore["characters"]["autoplayer"]["position"], atCatch["characters"]["autoplayer"]["position"])
        << "the AI seeker stopped when it caught the hider";

    const json& failed = story.at(caught + 60);
    EXPECT_EQ(failed["game"]["mode"], "Pause");
    EXPECT_TRUE(failed["hud"]["failureShown"]) << "the failure panel comes at once";
    EXPECT_EQ(failed["hud"]["failed"], "UHHHHHHH...YOU ARE CAUGHT ..!");
    EXPECT_EQ(events(failed), (std::vector<std::string>{"start Hide 1", "fail Hide 1"}));
    EXPECT_TRUE(failed["sounds"]["GameFailureSound"]["playing"]);
    const std::string frozen = failed["hud"]["time"];

    // The countdown was stopped: its time-out never comes.
    const json& later = story.at(kTimeOut + 60);
    EXPECT_EQ(later["hud"]["time"], frozen);
    EXPECT_EQ(events(later).size(), 2u);
    EXPECT_FALSE(later["hud"]["completionShown"]);
}

TEST(HideStory, CaughtInTheLastSecondTheCountdownWinsAndTheFailureChangesNothing) {
    // Brought two thirds of a second before the countdown ends: the failure would come after it.
    constexpr long kBrought = kTimeOut - 40;
    Script s = hideMatch();
    s.to(kBrought).place("autoplayer", kCornerX, kCornerZ);
    s.dumpEach(kBrought, kBrought + 4);
    s.dumpEach(kTimeOut - 1, kTimeOut);
    s.dumpEach(kBrought + 58, kBrought + 65);
    s.to(kTimeOut + 180).dump();
    const Story story = play(s, "hide");

    const long caught = story.firstFrame(caged);
    ASSERT_GT(caught, kBrought);
    ASSERT_LE(caught, kBrought + 2);
    ASSERT_GT(caught + 60, kTimeOut) << "the catch must come less than 1 s before the countdown ends";

    const json& completed = story.at(kTimeOut);
    EXPECT_EQ(completed["game"]["mode"], "Pause");
    EXPECT_EQ(events(completed), (std::vector<std::string>{"start Hide 1", "complete Hide 1"}))
        << "the countdown decides first: the hider wins";

    const json& lateFailure = story.at(caught + 60);
    EXPECT_EQ(events(lateFailure), (std::vector<std::string>{"start Hide 1", "complete Hide 1"}))
        << "the delayed failure reports nothing: one end, one event";
    EXPECT_FALSE(lateFailure["hud"]["failureShown"]) << "and changes no screen";
    EXPECT_EQ(lateFailure["hud"]["failed"], story.at(kSetUp)["hud"]["failed"]);

    const json& end = story.at(kTimeOut + 180);
    EXPECT_TRUE(end["hud"]["completionShown"]);
    EXPECT_FALSE(end["hud"]["failureShown"]);
    EXPECT_EQ(end["game"]["mode"], "Pause");
    EXPECT_EQ(events(end).size(), 2u);
}

}  // namespace
}  // namespace stories
