// The first minute of a new player: the drag hint of each function's first match, shown until
// the player first steers and never again in that function (the store remembers it, under a
// key of its own beside the game's keys), the seeker's own line once the 3-2-1 is over, and the
// keyboard's focus frame from the menus gone when the match starts.
#include <gtest/gtest.h>

#include <string>

#include "StoryRun.h"
#include "platform/core/Engine.h"
#include "platform/input/ButtonFocus.h"

namespace stories {
namespace {

constexpr long kSetUp = 61;                    // the tap of the choice is taken here
constexpr long kSeekRuns = kSetUp + 4 * 60;    // the 3-2-1 is over

bool onScreen(const json& d, const std::string& name) {
    for (const json& e : d["ui"])
        if (e["name"] == name) return true;
    return false;
}

// "focus": the control that has the keyboard focus, "" for none.
void dumpFocus(qb::Engine& e, qb::sim::DumpJson& state) {
    const qb::ButtonFocus* focus = e.findService<qb::ButtonFocus>();
    const qb::Button* b = focus ? focus->focused() : nullptr;
    state["focus"] = b ? b->control : "";
}

// A drag from the middle of the screen, held for a few frames.
Script& drag(Script& s, long from) {
    return s.to(from).pointerDown(540, 900).to(from + 1).pointerMove(700, 900).to(from + 6).pointerUp();
}

TEST(FirstMinuteStory, EachFunctionsFirstMatchShowsTheDragHintUntilTheFirstSteer) {
    Device phone;
    struct Row {
        const char* choice;
        long steerable;   // the first frame the player can steer
    };
    for (const Row& row : {Row{"Hide", kSetUp + 1}, Row{"Seek", kSeekRuns + 1}}) {
        SCOPED_TRACE(row.choice);
        const std::string key = std::string("DragHintSeen") + row.choice;
        Script first;
        first.boot().to(kSetUp - 1).press(row.choice).to(kSetUp + 30).dump().to(row.steerable + 30).dump();
        drag(first, row.steerable + 40).to(row.steerable + 60).dump();
        const Story one = play(first, Launch("hint").home(phone.path()));
        if (std::string(row.choice) == "Seek") {
            EXPECT_FALSE(onScreen(one.at(kSetUp + 30), "DragHint")) << "not during the 3-2-1";
        }
        EXPECT_TRUE(onScreen(one.at(row.steerable + 30), "DragHint")) << "up while the player has not steered";
        EXPECT_FALSE(one.at(row.steerable + 30)["prefs"].contains(key));
        EXPECT_FALSE(onScreen(one.at(row.steerable + 60), "DragHint")) << "gone with the first steer";
        EXPECT_EQ(one.at(row.steerable + 60)["prefs"][key], 1);

        Script again;
        again.boot().to(kSetUp - 1).press(row.choice).to(row.steerable + 30).dump();
        const Story two = play(again, Launch("hint").home(phone.path()));
        EXPECT_FALSE(onScreen(two.at(row.steerable + 30), "DragHint")) << "never again in this function";
        EXPECT_EQ(two.at(row.steerable + 30)["hud"]["level"], one.at(row.steerable + 30)["hud"]["level"])
            << "the game's own keys keep their meaning";
    }
}

TEST(FirstMinuteStory, SteeringInOneFunctionLeavesTheOthersHint) {
    Device phone;
    Script hide;
    hide.boot().to(kSetUp - 1).press("Hide");
    drag(hide, kSetUp + 10).to(kSetUp + 30).dump();
    play(hide, Launch("hint").home(phone.path()));
    Script seek;
    seek.boot().to(kSetUp - 1).press("Seek").to(kSeekRuns + 30).dump();
    const Story story = play(seek, Launch("hint").home(phone.path()));
    EXPECT_TRUE(onScreen(story.at(kSeekRuns + 30), "DragHint"));
}

TEST(FirstMinuteStory, AnOddStoredValueShowsTheHintAndIsMadeRight) {
    Script s;
    s.boot().setInt("DragHintSeenHide", 7).to(kSetUp - 1).press("Hide").to(kSetUp + 30).dump();
    drag(s, kSetUp + 40).to(kSetUp + 60).dump();
    const Story story = play(s, "hint");
    EXPECT_TRUE(onScreen(story.at(kSetUp + 30), "DragHint"));
    EXPECT_EQ(story.at(kSetUp + 60)["prefs"]["DragHintSeenHide"], 1);
}

TEST(FirstMinuteStory, TheSeekersLineComesWithTheHuntAndFades) {
    Script s;
    s.boot().to(kSetUp - 1).press("Seek").to(kSeekRuns - 10).dump().to(kSeekRuns + 60).dump().to(kSeekRuns + 6 * 60).dump();
    const Story story = play(s, "hint");
    EXPECT_FALSE(onScreen(story.at(kSeekRuns - 10), "SeekHint"));
    EXPECT_TRUE(onScreen(story.at(kSeekRuns + 60), "SeekHint"));
    EXPECT_FALSE(onScreen(story.at(kSeekRuns + 6 * 60), "SeekHint")) << "faded out";
    EXPECT_TRUE(onScreen(story.at(kSeekRuns + 60), "ObjectiveText")) << "beside the objective, which stays";

    Script hide;
    hide.boot().to(kSetUp - 1).press("Hide").to(kSetUp + 60).dump();
    const Story h = play(hide, "hint");
    EXPECT_FALSE(onScreen(h.at(kSetUp + 60), "SeekHint"));
    EXPECT_TRUE(onScreen(h.at(kSetUp + 60), "HideHint")) << "the hider's own line stays";
}

TEST(FirstMinuteStory, TheMenusFocusFrameIsGoneWhenPlayStarts) {
    Script s;
    s.boot().to(60).line("key down Tab").to(61).line("key up Tab").to(62).dump().press("Hide").to(kSetUp + 10).dump();
    const Story story = play(s, Launch("hint").section("focus", dumpFocus));
    EXPECT_NE(story.at(62)["focus"], "") << "Tab framed a button of the choice";
    EXPECT_EQ(story.at(kSetUp + 10)["focus"], "");
}

TEST(FirstMinuteStory, TheChoiceCarriesTheTitleAndWhatEachFunctionAsks) {
    Script s;
    s.boot().to(60).dump().press("Hide").to(kSetUp + 5).dump();
    const Story story = play(s, "hint");
    for (const char* name : {"TitlePlate", "HideLine", "SeekLine"}) {
        EXPECT_TRUE(onScreen(story.at(60), name)) << name;
        EXPECT_FALSE(onScreen(story.at(kSetUp + 5), name)) << name << " goes with the choice";
    }
}

}  // namespace
}  // namespace stories
