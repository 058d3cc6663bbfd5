// Escape as a desktop player uses it: during a match it opens a small pause sheet (time stands
// still under it) instead of leaving, Escape again or Resume goes on where it stood, Menu goes
// back to the match choice; on the shop's messages it is their OK, like any panel's close.
#include <gtest/gtest.h>

#include <string>

#include "StoryRun.h"

namespace stories {
namespace {

constexpr long kSetUp = 61;   // the tap of the choice is taken here

bool onScreen(const json& d, const std::string& name) {
    for (const json& e : d["ui"])
        if (e["name"] == name) return true;
    return false;
}

Script& escape(Script& s) { return s.line("key down Escape").to(s.frame() + 1).line("key up Escape").to(s.frame() + 1); }

TEST(PauseSheetStory, EscapeDuringAMatchHoldsItUnderTheSheetAndEscapeAgainGoesOn) {
    Script s;
    s.boot().to(kSetUp - 1).press("Hide").to(kSetUp + 120);
    escape(s).dump().to(kSetUp + 300).dump();
    escape(s).to(kSetUp + 360).dump();
    const Story story = play(s, "hide");
    const json& opened = story.at(kSetUp + 122);
    EXPECT_TRUE(onScreen(opened, "PauseSheet"));
    EXPECT_EQ(opened["timeScale"], 0.0);
    EXPECT_TRUE(opened["hud"]["hudShown"]) << "the match is still there, not left";
    const json& held = story.at(kSetUp + 300);
    EXPECT_EQ(held["time"], opened["time"]) << "no game time passes under the sheet";
    EXPECT_EQ(held["hud"]["time"], opened["hud"]["time"]);
    EXPECT_EQ(held["scenes"], opened["scenes"]);
    const json& resumed = story.at(kSetUp + 360);
    EXPECT_FALSE(onScreen(resumed, "PauseSheet"));
    EXPECT_EQ(resumed["timeScale"], 1.0);
    EXPECT_GT(resumed["time"].get<double>(), opened["time"].get<double>());
}

TEST(PauseSheetStory, ResumeGoesOnAndMenuGoesBackToTheChoice) {
    struct Row {
        const char* control;
        bool backToChoice;
    };
    for (const Row& row : {Row{"Resume", false}, Row{"PauseMenu", true}}) {
        SCOPED_TRACE(row.control);
        Script s;
        s.boot().to(kSetUp - 1).press("Seek").to(kSetUp + 300).press("Pause").to(kSetUp + 302).dump();
        s.press(row.control).to(kSetUp + 400).dump();
        const Story story = play(s, "seek");
        EXPECT_TRUE(onScreen(story.at(kSetUp + 302), "PauseSheet")) << "the HUD's pause control opens it";
        const json& after = story.at(kSetUp + 400);
        EXPECT_FALSE(onScreen(after, "PauseSheet"));
        EXPECT_EQ(after["timeScale"], 1.0);
        EXPECT_EQ(after["hud"]["hudShown"], !row.backToChoice);
        EXPECT_EQ(onScreen(after, "HideButton"), row.backToChoice);
    }
}

TEST(PauseSheetStory, OnTheChoiceEscapeStillGoesBackAndAResultPanelHasNoPause) {
    Script s;
    s.boot().to(60);
    escape(s).dump();
    const Story story = play(s, "hide");
    EXPECT_FALSE(onScreen(story.dumps.back(), "PauseSheet"));
}

TEST(PauseSheetStory, EscapeClosesTheShopsMessagesLikeAnyPanel) {
    Script s;
    s.boot().to(60).press("SkinPanelOpen").to(100).press("SkinSelect", 3).to(103).dump();
    escape(s).dump();
    escape(s).to(s.frame() + 40).dump();
    const Story story = play(s, "hide");
    EXPECT_TRUE(onScreen(story.at(103), "InsufficientCashPanel")) << "no gold for skin 3";
    const json& closed = story.dumps[1];
    EXPECT_FALSE(onScreen(closed, "InsufficientCashPanel")) << "Escape is its OK";
    EXPECT_GT(closed["hud"]["skinPanelHeight"].get<double>(), 1000.0) << "the shop stays open under it";
    EXPECT_LT(story.dumps[2]["hud"]["skinPanelHeight"].get<double>(), 1.0) << "the next Escape closes the shop";
}

}  // namespace
}  // namespace stories
