// The cash wallet through a match: Seek finds pay 50 each, a Hide release pays 50, an AI
// seeker's catch pays nothing, and every cash label counts up one unit a frame from the balance
// it showed to the new one, written with at least four digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "StoryRun.h"

namespace stories {
namespace {

constexpr long kSetUp = 61;   // the frame that takes the tap on Hide or Seek

std::string cashText(int value) {
    std::string s = std::to_string(value);
    return s.size() < 4 ? std::string(4 - s.size(), '0') + s : s;
}

// Every cash label of the dump shows `text` (there is at least one).
void expectCashLabels(const json& d, const std::string& text, const std::string& when) {
    const json& labels = d["wallet"]["cashLabels"];
    ASSERT_FALSE(labels.empty()) << when;
    for (const json& label : labels) EXPECT_EQ(label, text) << when;
}

bool agentCaged(const json& d, int i) { return d["characters"]["agents"][i]["caged"].get<bool>(); }

struct SeekCase {
    int balance;      // stored before the app starts
    std::string shownAtLoad;
    std::string shownAfter;   // after two finds
};

void PrintTo(const SeekCase& c, std::ostream* os) { *os << "balance " << c.balance; }

class SeekFindsPay : public testing::TestWithParam<SeekCase> {};

TEST_P(SeekFindsPay, TwoFindsCountTheLabelsUpBy100) {
    const SeekCase c = GetParam();
    constexpr long kRunning = kSetUp + 4 * 60;   // the seeker may find from here
    const long brought[] = {kRunning + 10, kRunning + 30};
    const float spots[][2] = {{8, -8}, {14, -14}};
    Script s;
    s.setInt("Cash", c.balance).boot().to(kSetUp - 1).dump().press("Seek");
    for (int i = 0; i < 2; ++i) {
        s.to(brought[i]).place("agent:" + std::to_string(i), spots[i][0], spots[i][1]);
        s.place("player", spots[i][0], spots[i][1]).dumpEach(brought[i], brought[i] + 3);
    }
    s.dumpEach(brought[0] + 95, brought[0] + 105);
    s.to(brought[0] + 160).dump();
    const Story story = play(s, "seek");

    expectCashLabels(story.at(kSetUp - 1), c.shownAtLoad, "after the load");
    const long first = story.firstFrame([](const json& d) { return agentCaged(d, 0); });
    const long second = story.firstFrame([](const json& d) { return agentCaged(d, 1); });
    ASSERT_GT(first, brought[0]);
    ASSERT_LE(first, brought[0] + 2);
    ASSERT_GT(second, brought[1]);
    ASSERT_LE(second, brought[1] + 2);
    EXPECT_EQ(story.at(first)["wallet"]["cash"], c.balance + 50);
    EXPECT_EQ(story.at(second)["wallet"]["cash"], c.balance + 100);
    EXPECT_EQ(story.at(second)["prefs"]["Cash"], c.balance + 100) << "stored at once";

    // One unit a frame from the old balance, the first in the frame of the find; the second
    // find moves the target without restarting the count.
    expectCashLabels(story.at(first), cashText(c.balance + 1), "the frame of the first find");
    expectCashLabels(story.at(second), cashText(c.balance + 1 + int(second - first)), "the frame of the second");
    for (long k = 95; k <= 105; ++k) {
        const long frame = brought[0] + k;
        const int shown = c.balance + std::min<int>(int(frame - first) + 1, 100);
        expectCashLabels(story.at(frame), cashText(shown), "frame " + std::to_string(frame));
    }
    const json& end = story.at(brought[0] + 160);
    expectCashLabels(end, c.shownAfter, "after the count-up");
    EXPECT_EQ(end["wallet"]["cash"], c.balance + 100);
}

INSTANTIATE_TEST_SUITE_P(Stories, SeekFindsPay,
                         testing::Values(SeekCase{0, "0000", "0100"}, SeekCase{7, "0007", "0107"},
                                         SeekCase{9950, "9950", "10050"}),
                         [](const testing::TestParamInfo<SeekCase>& info) {
                             return "From" + std::to_string(info.param.balance);
                         });

TEST(WalletStory, AHideReleasePays50AndAnAISeekersCatchPaysNothing) {
    constexpr long kSeekersOut = kSetUp + 5 * 60;
    const int k = replacedAgent("hide") == 0 ? 1 : 0;   // a crowd member still in the crowd
    const std::string agent = "agent:" + std::to_string(k);
    constexpr long kCatch = kSeekersOut + 30, kAway = kCatch + 10, kRelease = kCatch + 20;
    Script s;
    s.boot().to(kSetUp - 1).press("Hide").to(kSetUp).place("controlled", 15, -15);
    // The AI seeker cages the agent at a quiet spot, then goes away; the hider comes to free it.
    s.to(kCatch).place(agent, 10, -10).place("autoplayer", 10, -10).dumpEach(kCatch, kCatch + 3);
    s.to(kAway).place("autoplayer", -15, -15);
    s.to(kRelease).place("controlled", 10, -10).dumpEach(kRelease, kRelease + 3);
    s.dumpEach(kRelease + 47, kRelease + 53);
    const Story story = play(s, "hide");

    const long caught = story.firstFrame([k](const json& d) { return agentCaged(d, k); });
    ASSERT_GT(caught, kCatch);
    ASSERT_LE(caught, kCatch + 2);
    const json& atCatch = story.at(kCatch + 3);
    EXPECT_EQ(atCatch["objective"]["current"], 1);
    EXPECT_EQ(atCatch["wallet"]["cash"], 0) << "an AI seeker's catch pays nothing";
    expectCashLabels(atCatch, "0000", "after the catch");

    const long released = story.firstFrame(
        [k](const json& d) { return d["frame"].get<long>() >= kRelease && !agentCaged(d, k); });
    ASSERT_GT(released, kRelease);
    ASSERT_LE(released, kRelease + 2);
    const json& free = story.at(released);
    EXPECT_EQ(free["objective"]["current"], 0) << "the release takes the catch back";
    EXPECT_EQ(free["wallet"]["cash"], 50);
    EXPECT_EQ(free["prefs"]["Cash"], 50);
    EXPECT_EQ(free["characters"]["agents"][k]["speed"], 1);
    EXPECT_TRUE(free["characters"]["agents"][k]["walk"]);
    EXPECT_TRUE(free["sounds"]["ReleaseSound"]["playing"]);
    expectCashLabels(free, "0001", "the frame of the release");
    for (long f = kRelease + 47; f <= kRelease + 53; ++f)
        expectCashLabels(story.at(f), cashText(std::min<int>(int(f - released) + 1, 50)), "frame " + std::to_string(f));
}

}  // namespace
}  // namespace stories
