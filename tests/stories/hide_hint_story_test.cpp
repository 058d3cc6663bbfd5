// The hider's own lines: the hint at the start of a Hide match, faded out a few seconds later
// and never shown in Seek, and the completion card's line when the AI seeker caged everyone else.
#include <gtest/gtest.h>

#include "StoryRun.h"

namespace stories {
namespace {

constexpr long kSetUp = 61;                 // the tap of the choice is taken here
constexpr long kSeekersOut = kSetUp + 5 * 60;

// The `ui` entry named `name` in a dump, or nullptr when it is not on screen.
const json* shownElement(const json& d, const std::string& name) {
    for (const json& e : d["ui"])
        if (e["name"] == name) return &e;
    return nullptr;
}

TEST(HideHintStory, ShownAtAHideMatchsStartAndGoneAFewSecondsLater) {
    Script s;
    s.boot().to(kSetUp - 1).press("Hide").to(kSetUp + 60).dump().to(kSetUp + 6 * 60).dump();
    const Story story = play(s, "hint");
    const json* hint = shownElement(story.at(kSetUp + 60), "HideHint");
    ASSERT_NE(hint, nullptr) << "the hint is up a second into the match";
    EXPECT_EQ((*hint)["text"], "Stay hidden until the time runs out!");
    EXPECT_EQ(shownElement(story.at(kSetUp + 6 * 60), "HideHint"), nullptr) << "faded out by 6 s";
}

TEST(HideHintStory, NeverInSeek) {
    Script s;
    s.boot().to(kSetUp - 1).press("Seek").to(kSetUp + 60).dump();
    const Story story = play(s, "hint");
    EXPECT_EQ(shownElement(story.at(kSetUp + 60), "HideHint"), nullptr);
}

// The seeker is brought onto each of the three free crowd members in turn (where each stands
// is read from a run with the placements before it: the same script plays the same match): the
// third cage is the level's whole total, which completes the match for the hider.
TEST(HideHintStory, ACompletionByTheSeekersTotalSaysWhy) {
    const int replaced = replacedAgent("hint");
    ASSERT_GE(replaced, 0);
    Script s;
    s.boot().to(kSetUp - 1).press("Hide").place("controlled", 15, -15);
    long frame = kSeekersOut + 10;
    for (int i = 0; i < 4; ++i) {
        if (i == replaced) continue;
        Script look = s;
        look.to(frame).dump();
        const Story seen = play(look, "hint");
        const json& agent = seen.at(frame)["characters"]["agents"][size_t(i)];
        s.to(frame).place("autoplayer", agent["position"][0].get<float>(), agent["position"][2].get<float>());
        frame += 10;
    }
    s.to(frame + 4 * 60).dump();
    const Story story = play(s, "hint");
    const json& d = story.at(frame + 4 * 60);
    EXPECT_EQ(d["objective"]["current"], 3);
    ASSERT_TRUE(d["hud"]["completionShown"]) << "the seeker's total completes a Hide match";
    const json* line = shownElement(d, "EarlyWinLine");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ((*line)["text"], "The seeker caught everyone else!");
}

TEST(HideHintStory, ACompletionByTheClockSaysNothingMore) {
    Script s;
    s.boot().to(kSetUp - 1).press("Hide").place("controlled", 15, -15).to(kSetUp + 24 * 60).dump();
    const Story story = play(s, "hint");
    const json& d = story.at(kSetUp + 24 * 60);
    ASSERT_TRUE(d["hud"]["completionShown"]);
    EXPECT_EQ(shownElement(d, "EarlyWinLine"), nullptr);
}

}  // namespace
}  // namespace stories
