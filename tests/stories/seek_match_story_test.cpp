// Seek matches played from the boot to their result: the visible 3-2-1, the crowd hiding, finds
// by touch, the match won at once by the catch total, and the countdown's decision by the count.
#include <gtest/gtest.h>

#include <string>

#include "StoryRun.h"

namespace stories {
namespace {

// The tap is taken at frame 61 and sets the match up; the counter shows 3, 2, 1 a second
// apart, the crowd hides 3 s after the set-up, and 4 s after it the countdown and the seeker
// start together.
constexpr long kSetUp = 61;
constexpr long kHidden = kSetUp + 3 * 60;
constexpr long kRunning = kSetUp + 4 * 60;
// Spots in the quarter where the crowd never walks: each find is made on its own spot.
constexpr float kSpots[][2] = {{8, -8}, {14, -8}, {8, -14}, {14, -14}};

Script seekMatch() {
    Script s;
    s.boot().to(kSetUp - 1).press("Seek").dumpEach(kSetUp - 1, kSetUp);
    return s;
}

// Brings agent `i` and the player's seeker onto spot `i` at `frame`, dumping the frames after.
void findAt(Script& s, int i, long frame) {
    const std::string agent = "agent:" + std::to_string(i);
    s.to(frame).place(agent, kSpots[i][0], kSpots[i][1]).place("player", kSpots[i][0], kSpots[i][1]);
    s.dumpEach(frame, frame + 4);
}

bool found(const json& d, int i) {
    const json& a = d["characters"]["agents"][i];
    return a["caged"].get<bool>() && a["visible"].get<bool>();
}

TEST(SeekStory, WonAtOnceByTheCatchTotal) {
    Script s = seekMatch();
    for (long second = 1; second <= 3; ++second) s.to(kSetUp + second * 60 - 1).dump().to(kSetUp + second * 60).dump();
    s.to(kRunning - 1).dump().to(kRunning).dump();
    const long brought[] = {kRunning + 10, kRunning + 30, kRunning + 50};
    for (int i = 0; i < 3; ++i) findAt(s, i, brought[i]);
    s.dumpEach(brought[2] + 179, brought[2] + 186);
    const Story story = play(s, "seek");

    const json& setUp = story.at(kSetUp);
    EXPECT_EQ(setUp["game"]["function"], "Seek");
    EXPECT_EQ(events(setUp), std::vector<std::string>{"start Seek 1"});
    EXPECT_FALSE(setUp["characters"]["controlled"]["active"]) << "no one is switched in a Seek match";
    EXPECT_TRUE(setUp["characters"]["player"]["active"]);

    const char* digits[] = {"3", "2", "1"};
    for (long second = 1; second <= 3; ++second) {
        const json& d = story.at(kSetUp + second * 60);
        EXPECT_EQ(d["hud"]["pause"], digits[second - 1]) << "second " << second;
        EXPECT_EQ(d["game"]["mode"], "Pause") << "second " << second;
    }
    for (const json& a : story.at(kHidden - 1)["characters"]["agents"]) EXPECT_TRUE(a["visible"]);
    for (const json& a : story.at(kHidden)["characters"]["agents"]) EXPECT_FALSE(a["visible"]) << "hidden at 3 s";

    EXPECT_EQ(story.at(kRunning - 1)["hud"]["time"], "00 : 09") << "the time the countdown will start from";
    const json& running = story.at(kRunning);
    EXPECT_EQ(running["game"]["mode"], "Play");
    EXPECT_EQ(running["hud"]["time"], "00 : 09");
    EXPECT_EQ(running["hud"]["pause"], "");
    EXPECT_TRUE(running["hud"]["objectiveShown"]);
    EXPECT_EQ(running["hud"]["objective"], "Catch at least 2 targets");

    long finds[3];
    for (int i = 0; i < 3; ++i) {
        finds[i] = story.firstFrame([i](const json& d) { return found(d, i); });
        ASSERT_GT(finds[i], brought[i]) << "find " << i;
        ASSERT_LE(finds[i], brought[i] + 2) << "found at the next physics step, find " << i;
        const json& d = story.at(finds[i]);
        EXPECT_EQ(d["objective"]["current"], i + 1);
        EXPECT_EQ(d["hud"]["catches"], std::to_string(i + 1) + " / 3");
        EXPECT_EQ(d["wallet"]["cash"], 50 * (i + 1)) << "each find pays 50";
        EXPECT_EQ(d["characters"]["agents"][i]["speed"], 0);
        for (int j = i + 1; j < 4; ++j) EXPECT_FALSE(d["characters"]["agents"][j]["visible"]) << "find " << i;
    }
    EXPECT_EQ(story.at(finds[1] - 1)["game"]["mode"], "Play");

    const json& won = story.at(finds[2]);
    EXPECT_EQ(won["game"]["mode"], "Pause") << "the third find completes at once";
    EXPECT_EQ(events(won), (std::vector<std::string>{"start Seek 1", "complete Seek 1"}));
    EXPECT_TRUE(won["characters"]["player"]["win"]);

    EXPECT_FALSE(story.at(finds[2] + 179)["hud"]["completionShown"]);
    const json& panel = story.at(finds[2] + 180);
    EXPECT_TRUE(panel["hud"]["completionShown"]);
    EXPECT_EQ(panel["hud"]["time"], won["hud"]["time"]) << "the countdown stopped with the win";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(panel["characters"]["agents"][i]["position"], won["characters"]["agents"][i]["position"])
            << "the crowd froze with the win, agent " << i;
    EXPECT_EQ(events(panel).size(), 2u);
}

// The "seek_timeout" levels: a countdown of 3 s, decided 7 s after the set-up; two catches win.
struct TimeOutCase {
    int finds;
    bool won;
};

void PrintTo(const TimeOutCase& c, std::ostream* os) { *os << c.finds << " finds"; }

class SeekTimeOut : public testing::TestWithParam<TimeOutCase> {};

TEST_P(SeekTimeOut, TheCountDecidesWhenTheTimeIsUp) {
    constexpr long kDecided = kRunning + 3 * 60;
    const TimeOutCase c = GetParam();
    Script s = seekMatch();
    for (int i = 0; i < c.finds; ++i) findAt(s, i, kRunning + 10 + 20 * i);
    s.dumpEach(kDecided - 1, kDecided + 1);
    s.to(kDecided + 180).dump();
    const Story story = play(s, "seek_timeout");

    EXPECT_EQ(story.at(kDecided - 1)["hud"]["time"], "00 : 00");
    EXPECT_EQ(story.at(kDecided - 1)["objective"]["current"], c.finds);
    EXPECT_EQ(story.at(kDecided - 1)["game"]["mode"], "Play");
    const json& end = story.at(kDecided + 180);
    if (c.won) {
        EXPECT_EQ(story.at(kDecided)["game"]["mode"], "Pause");
        EXPECT_EQ(events(story.at(kDecided)), (std::vector<std::string>{"start Seek 1", "complete Seek 1"}));
        EXPECT_TRUE(end["hud"]["completionShown"]);
        EXPECT_FALSE(end["hud"]["failureShown"]);
    } else {
        // The lost time-out fails the match in the next frame.
        EXPECT_EQ(story.at(kDecided)["game"]["mode"], "Play");
        EXPECT_FALSE(story.at(kDecided)["hud"]["failureShown"]);
        const json& failed = story.at(kDecided + 1);
        EXPECT_EQ(failed["game"]["mode"], "Pause");
        EXPECT_TRUE(failed["hud"]["failureShown"]);
        EXPECT_EQ(failed["hud"]["failed"], "TIME'S UP!");
        EXPECT_EQ(events(failed), (std::vector<std::string>{"start Seek 1", "fail Seek 1"}));
        EXPECT_FALSE(end["hud"]["completionShown"]);
        EXPECT_EQ(events(end).size(), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(Stories, SeekTimeOut,
                         testing::Values(TimeOutCase{0, false}, TimeOutCase{1, false}, TimeOutCase{2, true}),
                         [](const testing::TestParamInfo<TimeOutCase>& info) {
                             return std::to_string(info.param.finds) + (info.param.won ? "FindsWin" : "FindsLose");
                         });

}  // namespace
}  // namespace stories
