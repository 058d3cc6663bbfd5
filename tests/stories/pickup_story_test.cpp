// Pickups taken in a match: a time pickup raises the countdown it is taken in (once), and a gold
// pickup pays one gold in either function, the HUD's gold figure following only the seeker's
// takes. A crowd agent or the AI seeker walking through a pickup leaves it live.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "StoryRun.h"

namespace stories {
namespace {

// The "pickups" level: a 6 s countdown, a time pickup of the default 5 s at (10, -10) and a
// gold pickup at (14, -14), both in the quarter the crowd never walks.
constexpr long kSetUp = 61;   // the frame that takes the tap on Hide or Seek
constexpr float kTime[] = {10, -10};
constexpr float kGold[] = {14, -14};

// The first frame after `from` (to at most `from` + 2, the next physics step) for which `test`
// holds, or -1.
long contactFrame(const Story& story, long from, const std::function<bool(const json&)>& test) {
    const long f = story.firstFrame([&](const json& d) { return d["frame"].get<long>() > from && test(d); });
    return f <= from + 2 ? f : -1;
}

TEST(PickupStory, ATimePickupRaisesTheCountdownOnceAndMovesTheDecision) {
    // A Hide match shows 5 at the set-up and ticks a second apart; the hider steps on the
    // pickup 30 frames after the tick that showed 4, goes away and comes back.
    constexpr long kTaken = kSetUp + 60 + 30;
    constexpr long kNextTick = kSetUp + 2 * 60;
    constexpr long kAway = kTaken + 10, kBack = kTaken + 20;
    constexpr long kDecided = kSetUp + (6 + 5) * 60;   // 6 s and the 5 added
    Script s;
    s.boot().to(kSetUp - 1).press("Hide").to(kSetUp).place("controlled", 0, -16).dumpEach(kTaken - 1, kTaken);
    s.place("controlled", kTime[0], kTime[1]).dumpEach(kTaken + 1, kTaken + 3);
    s.to(kAway).place("controlled", 0, -16).to(kBack).place("controlled", kTime[0], kTime[1]);
    s.dumpEach(kBack + 1, kBack + 3).dumpEach(kNextTick - 1, kNextTick);
    s.dumpEach(kSetUp + 6 * 60 - 1, kSetUp + 6 * 60).dumpEach(kDecided - 1, kDecided);
    const Story story = play(s, Launch("pickups"));

    EXPECT_EQ(story.at(kTaken)["timer"]["total"], 4);
    EXPECT_EQ(story.at(kTaken)["hud"]["time"], "00 : 04");
    const long taken = contactFrame(story, kTaken, [](const json& d) { return d["timer"]["total"] != 4; });
    ASSERT_NE(taken, -1) << "the pickup is taken at the next physics step";
    const json& atTake = story.at(taken);
    EXPECT_EQ(atTake["timer"]["total"], 9) << "4 left and the default 5 added";
    EXPECT_EQ(atTake["hud"]["time"], "00 : 04") << "the text follows at the next tick";
    EXPECT_TRUE(atTake["sounds"]["CoinCollectionSound"]["playing"]);

    EXPECT_EQ(story.at(kNextTick - 1)["hud"]["time"], "00 : 04");
    EXPECT_EQ(story.at(kNextTick)["hud"]["time"], "00 : 08") << "the countdown goes on from 9";
    for (long f = kBack + 1; f <= kBack + 3; ++f)
        EXPECT_EQ(story.at(f)["timer"]["total"], 9) << "a taken pickup gives nothing more, frame " << f;

    // Decided 5 s later than the level's 6 s.
    EXPECT_EQ(story.at(kSetUp + 6 * 60)["game"]["mode"], "Play");
    EXPECT_EQ(story.at(kDecided - 1)["hud"]["time"], "00 : 00");
    EXPECT_EQ(story.at(kDecided - 1)["game"]["mode"], "Play");
    const json& decided = story.at(kDecided);
    EXPECT_EQ(decided["game"]["mode"], "Pause");
    ASSERT_FALSE(decided["analytics"].empty());
    EXPECT_EQ(decided["analytics"].back()["status"], "complete") << "a Hide match not caught is won by time";
}

struct GoldCase {
    std::string function;   // the control that starts the match
    std::string taker;      // the character steered in it
    bool hudFollows;        // the HUD's gold figure shows the new balance
    bool aiSeekerPasses;    // the AI seeker (there only in Hide) also walks through first
};

void PrintTo(const GoldCase& c, std::ostream* os) { *os << c.function; }

class GoldPickup : public testing::TestWithParam<GoldCase> {};

TEST_P(GoldPickup, PaysOneGoldAndRefreshesTheHudOnlyForTheSeeker) {
    const GoldCase c = GetParam();
    // An agent walks through the pickup before the match; the steered character takes it once
    // the match runs (Seek: the seeker is free 4 s after the set-up), leaves and comes back.
    constexpr long kAgentIn = 40, kAgentOut = 50;   // the level is there from frame 33
    constexpr long kTaken = kSetUp + 4 * 60 + 10;
    constexpr long kAway = kTaken + 10, kBack = kTaken + 20, kLabels = kTaken + 40;
    Script s;
    s.setInt("Gold", 7).boot().to(kAgentIn).place("agent:0", kGold[0], kGold[1]);
    s.to(kAgentOut).dump().place("agent:0", -14, 14);
    s.to(kSetUp - 1).press(c.function);
    // Before it hunts (5 s after the set-up), and back to its start afterwards.
    if (c.aiSeekerPasses) {
        s.to(kSetUp + 30).place("autoplayer", kGold[0], kGold[1]);
        s.to(kSetUp + 40).dump().place("autoplayer", -10, 2);
    }
    s.dumpEach(kTaken - 1, kTaken);
    s.place(c.taker, kGold[0], kGold[1]).dumpEach(kTaken + 1, kTaken + 3);
    s.to(kAway).place(c.taker, 0, -16).to(kBack).place(c.taker, kGold[0], kGold[1]);
    s.to(kLabels).dump();
    const Story story = play(s, Launch("pickups"));

    const json& passed = story.at(kAgentOut);
    EXPECT_EQ(passed["wallet"]["gold"], 7) << "a crowd agent takes nothing";
    EXPECT_EQ(passed["wallet"]["levelGold"], 0);

    if (c.aiSeekerPasses) {
        const json& passing = story.at(kSetUp + 40);
        EXPECT_TRUE(passing["characters"]["autoplayer"]["active"]);
        EXPECT_EQ(passing["characters"]["autoplayer"]["position"][0], kGold[0]);
        EXPECT_EQ(passing["wallet"]["gold"], 7) << "the AI seeker takes nothing";
    }
    const std::string hudBefore = story.at(kTaken)["hud"]["gold"];
    ASSERT_NE(hudBefore, "08");
    const std::string hudAfter = c.hudFollows ? "08" : hudBefore;
    const long taken = contactFrame(story, kTaken, [](const json& d) { return d["wallet"]["gold"] != 7; });
    ASSERT_NE(taken, -1) << "the pickup is taken at the next physics step";
    const json& atTake = story.at(taken);
    EXPECT_EQ(atTake["wallet"]["gold"], 8);
    EXPECT_EQ(atTake["prefs"]["Gold"], 8) << "stored at once";
    EXPECT_EQ(atTake["wallet"]["levelGold"], 1);
    EXPECT_TRUE(atTake["sounds"]["CoinCollectionSound"]["playing"]);
    EXPECT_EQ(atTake["hud"]["gold"], hudAfter) << "before the take it showed " << hudBefore;

    const json& later = story.at(kLabels);
    EXPECT_EQ(later["wallet"]["gold"], 8) << "taken once: coming back gives nothing";
    EXPECT_EQ(later["wallet"]["levelGold"], 1);
    EXPECT_EQ(later["hud"]["gold"], hudAfter);
    ASSERT_FALSE(later["wallet"]["goldLabels"].empty());
    for (const json& label : later["wallet"]["goldLabels"]) EXPECT_EQ(label, "008") << "the labels glide to the balance";
}

INSTANTIATE_TEST_SUITE_P(Stories, GoldPickup,
                         testing::Values(GoldCase{"Hide", "controlled", false, true}, GoldCase{"Seek", "player", true, false}),
                         [](const testing::TestParamInfo<GoldCase>& info) { return info.param.function; });

}  // namespace
}  // namespace stories
