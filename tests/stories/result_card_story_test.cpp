// What the completion card brings besides its own figures: the summary of the match (the
// seekers' catches of the total in Hide, the cash earned, the gold taken), and the calm loop
// that follows the jingle while the card shows, silent when the sound is switched off.
#include <gtest/gtest.h>

#include <string>

#include "StoryRun.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"

namespace stories {
namespace {

constexpr long kSetUp = 61;

// "resultLoop": the card's loop as the mixer is asked for it.
void dumpLoop(qb::Engine& e, qb::sim::DumpJson& state) {
    qb::sim::DumpJson loop = {{"playing", false}, {"volume", 0.0}};
    for (qb::SoundSource* s : e.findComponents<qb::SoundSource>(true))
        if (s->gameObject().name == "ResultLoop") loop = {{"playing", s->isPlaying()}, {"volume", s->volume}};
    state["resultLoop"] = loop;
}

std::string textOf(const json& d, const std::string& name, size_t nth = 0) {
    for (const json& e : d["ui"])
        if (e["name"] == name && nth-- == 0) return e["text"].is_null() ? "" : e["text"].get<std::string>();
    return "<none>";
}

// A Hide match won by the clock, its card watched every half second.
Story wonByTheClock(bool muted) {
    Script s;
    s.boot();
    if (muted) s.line("set-string isMuted T");
    s.to(kSetUp - 1).press("Hide").place("controlled", 15, -15).dumpEvery(kSetUp + 10 * 60, kSetUp + 32 * 60, 30);
    return play(s, Launch("hint").section("loop", dumpLoop));
}

TEST(ResultCardStory, TheCalmLoopFollowsTheJingleWhileTheCardShows) {
    const Story story = wonByTheClock(false);
    const long card = story.firstFrame([](const json& d) { return d["hud"]["completionShown"].get<bool>(); });
    ASSERT_GT(card, 0) << "the clock completes the match";
    for (const json& d : story.dumps) {
        if (!d.contains("resultLoop")) continue;
        const long f = d["frame"];
        const bool jingle = d["sounds"]["GameCompletionSound"]["playing"];
        // The loop hears of the card in the frame after it came up.
        if (f < card) {
            EXPECT_FALSE(d["resultLoop"]["playing"]) << "no loop before the card, frame " << f;
        } else if (f > card) {
            EXPECT_EQ(d["resultLoop"]["playing"].get<bool>(), !jingle) << "the loop after the jingle, frame " << f;
        }
    }
    const json& last = story.dumps.back();
    EXPECT_TRUE(last["resultLoop"]["playing"]);
    EXPECT_EQ(last["resultLoop"]["volume"], 1.0);
    EXPECT_FALSE(last["sounds"]["GameplayTitleTrack"]["playing"]) << "the match's music stays stopped";
}

TEST(ResultCardStory, SwitchedOffTheLoopIsSilent) {
    const Story story = wonByTheClock(true);
    const json& last = story.dumps.back();
    ASSERT_TRUE(last["hud"]["completionShown"]);
    EXPECT_EQ(last["resultLoop"]["volume"], 0.0);
}

TEST(ResultCardStory, TheSummaryTellsWhatTheMatchBroughtBesideTheCardsOwnFigures) {
    const Story story = wonByTheClock(false);
    const json& d = story.dumps.back();
    ASSERT_TRUE(d["hud"]["completionShown"]);
    const int caught = d["objective"]["current"], total = d["objective"]["total"];
    EXPECT_EQ(textOf(d, "Value", 0), std::to_string(caught) + " / " + std::to_string(total));
    EXPECT_EQ(textOf(d, "Caption", 0), "CAUGHT") << "in Hide, the seekers' catches";
    EXPECT_EQ(textOf(d, "Value", 1), "+0") << "a hider who freed no one earned no cash";
    EXPECT_EQ(textOf(d, "Value", 2), "+" + std::to_string(std::stoi(d["hud"]["gold"].get<std::string>())));
    EXPECT_EQ(d["hud"]["gold"], "0") << "the card's own gold figure is as it was";
    EXPECT_EQ(textOf(d, "Title"), "LEVEL COMPLETE!");
}

}  // namespace
}  // namespace stories
