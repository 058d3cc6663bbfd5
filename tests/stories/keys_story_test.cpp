// Playing with the keyboard: WASD and the arrows steer the character through the same path as
// a drag (the same heading for every direction, diagonals included), a key held through the
// camera's glide steers nothing until pressed anew, Tab and Return press the buttons in
// reading order, and Escape closes the settings panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryRun.h"

namespace stories {
namespace {

constexpr long kSetUp = 61;                 // the tap on a function is taken at frame 61

Script& keyDown(Script& s, const std::string& k) { return s.line("key down " + k); }
Script& keyUp(Script& s, const std::string& k) { return s.line("key up " + k); }

struct Heading {
    std::vector<std::string> keys;
    float dx, dy;      // the drag that stands for them, screen pixels (a reach of 135 at 1080 wide)
    double yaw;        // the character's yaw, read back in [0, 360)
};

const std::vector<Heading>& headings() {
    static const std::vector<Heading> rows{
        {{"W"}, 0, 135, 0},          {{"D"}, 135, 0, 90},          {{"S"}, 0, -135, 180},
        {{"A"}, -135, 0, 270},       {{"Up", "Right"}, 135, 135, 45}, {{"Down", "Right"}, 135, -135, 135},
        {{"S", "A"}, -135, -135, 225}, {{"Left", "Up"}, -135, 135, 315},
    };
    return rows;
}

// Each row in turn, 20 frames apart: steered for 10 frames, then let go.
constexpr long kFirstRow = kSetUp + 10;
long rowStart(size_t i) { return kFirstRow + long(i) * 20; }

TEST(KeysStory, EveryKeyDirectionTurnsAndWalksTheCharacterAsTheSameDragDoes) {
    Script byKeys, byDrags;
    for (Script* s : {&byKeys, &byDrags}) s->boot().to(kSetUp - 1).press("Hide").to(kSetUp).place("controlled", 15, -15);
    for (size_t i = 0; i < headings().size(); ++i) {
        const Heading& h = headings()[i];
        const long f = rowStart(i);
        byKeys.to(f + 1);
        for (const auto& k : h.keys) keyDown(byKeys, k);
        byKeys.to(f + 10).dump();
        for (const auto& k : h.keys) keyUp(byKeys, k);
        byKeys.to(f + 14).dump();

        // The finger goes down a frame earlier: its first frame only sets the anchor.
        byDrags.to(f).pointerDown(540, 900).to(f + 1).pointerMove(540 + h.dx, 900 + h.dy);
        byDrags.to(f + 10).dump().pointerUp().to(f + 14).dump();
    }
    const Story keys = play(byKeys, "hide");
    const Story drags = play(byDrags, "hide");
    for (size_t i = 0; i < headings().size(); ++i) {
        const Heading& h = headings()[i];
        std::string what;
        for (const auto& k : h.keys) what += k + " ";
        SCOPED_TRACE(what);
        const long f = rowStart(i);
        const json& steered = keys.at(f + 10)["characters"]["controlled"];
        const json& dragged = drags.at(f + 10)["characters"]["controlled"];
        EXPECT_EQ(steered["yaw"], h.yaw);
        EXPECT_EQ(dragged["yaw"], h.yaw);
        EXPECT_TRUE(steered["walk"]);
        EXPECT_TRUE(dragged["walk"]);
        const json& letGo = keys.at(f + 14)["characters"]["controlled"];
        EXPECT_FALSE(letGo["walk"]) << "letting go stops the walk, as a lift does";
        EXPECT_EQ(letGo["yaw"], h.yaw) << "and the heading keeps";
        EXPECT_EQ(drags.at(f + 14)["characters"]["controlled"]["walk"], false);
    }
    // Full throttle both ways: the keys carried the agent as far as the full drags did, give or
    // take the drag's first step along its anchor heading.
    const auto at = [](const Story& s) { return s.at(rowStart(headings().size() - 1) + 14)["characters"]["controlled"]["position"]; };
    EXPECT_NEAR(at(keys)[0].get<double>(), at(drags)[0].get<double>(), 0.5);
    EXPECT_NEAR(at(keys)[2].get<double>(), at(drags)[2].get<double>(), 0.5);
}

TEST(KeysStory, AKeyHeldThroughTheCamerasGlideSteersOnAsSoonAsItIsOver) {
    // The "teleport" level: pads at (4, -8) and (16, -16); the seeker is free 4 s after the tap.
    constexpr long kStep = kSetUp + 4 * 60 + 9;
    constexpr long kHeld = kStep + 10, kEnd = kHeld + 120;
    Script s;
    s.boot().to(kSetUp - 1).press("Seek").to(kStep).place("player", 4, -8).to(kHeld);
    keyDown(s, "W").dumpEach(kHeld + 1, kEnd);
    const Story story = play(s, Launch("teleport"));

    const json& landed = story.at(kHeld + 1)["characters"]["player"]["position"];
    ASSERT_EQ(landed[0], 16.0) << "the pad took the seeker to its partner";
    const long over = story.firstFrame([](const json& d) { return d["game"]["mode"] == "Play"; });
    ASSERT_GT(over, kHeld + 1) << "the glide holds the match for a while";
    for (long f = kHeld + 1; f < over; ++f)
        EXPECT_EQ(story.at(f)["characters"]["player"]["position"], landed) << "held by the glide, frame " << f;
    EXPECT_GT(story.at(over + 10)["characters"]["player"]["position"][2].get<double>(), landed[2].get<double>() + 0.5)
        << "W, held since the glide, steers the seeker north without being pressed anew";
}

// Tab moves the focus through the choice screen's buttons in reading order and Return presses
// the focused one: HIDE and, right after it, SEEK are among the first few.
TEST(KeysStory, TabAndReturnPressTheButtonsInReadingOrder) {
    std::vector<std::string> started;
    for (int tabs = 1; tabs <= 6; ++tabs) {
        Script s;
        s.boot().to(60);
        for (int i = 0; i < tabs; ++i) {
            keyDown(s, "Tab").to(s.frame() + 1);
            keyUp(s, "Tab").to(s.frame() + 1);
        }
        keyDown(s, "Return").to(s.frame() + 2).dump();
        const Story story = play(s, "hide");
        const json& d = story.dumps.back();
        started.push_back(d["analytics"].empty() ? "-" : d["analytics"][0]["name"].get<std::string>());
    }
    const auto hide = std::find(started.begin(), started.end(), "Hide");
    ASSERT_NE(hide, started.end()) << "no Tab count reached HIDE";
    ASSERT_NE(hide + 1, started.end());
    EXPECT_EQ(*(hide + 1), "Seek") << "SEEK follows HIDE";
    EXPECT_EQ(std::count(started.begin(), started.end(), "Hide"), 1);
}

TEST(KeysStory, EscapeClosesTheSettingsPanelAndReturnWithNoFocusPressesNothing) {
    Script s;
    s.boot().to(60);
    keyDown(s, "Return").to(62).dump();
    keyUp(s, "Return").press("Settings").to(64).dump();
    keyDown(s, "Escape").to(66).dump();
    const Story story = play(s, "hide");
    EXPECT_TRUE(story.at(62)["analytics"].empty()) << "the first Return only shows the focus";
    EXPECT_FALSE(story.at(62)["hud"]["settingsShown"]);
    EXPECT_TRUE(story.at(64)["hud"]["settingsShown"]);
    EXPECT_EQ(story.at(64)["timeScale"], 0.0);
    EXPECT_FALSE(story.at(66)["hud"]["settingsShown"]) << "Escape is the panel's Cancel";
    EXPECT_EQ(story.at(66)["timeScale"], 1.0);
}

}  // namespace
}  // namespace stories
