// Taps made as a finger makes them, on the screens of the match choice: an open panel keeps
// every tap inside it, the settings sheet (time stands still under it) and the open shop every
// tap on screen, and the controls of a panel answer their own taps.
//
// Where each control is on screen is read from a first run to the same moment (same seed, same
// script, same screen), so the stories hold whatever the screens' layout.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "StoryRun.h"
#include "platform/core/Engine.h"
#include "platform/input/Screen.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"

namespace stories {
namespace {

// "controls": the centre of every shown control by name ("SkinSelect 3" for a numbered one);
// "panels": the rectangle [x, y, w, h] of every shown panel by object name. Screen pixels.
void dumpControls(qb::Engine& e, qb::sim::DumpJson& state) {
    const qb::Screen& screen = e.service<qb::Screen>();
    qb::sim::DumpJson controls = qb::sim::DumpJson::object(), panels = qb::sim::DumpJson::object();
    for (const qb::UIElement& el : qb::layoutUI(e, screen.width(), screen.height())) {
        const glm::vec4 r = el.rect;
        if (el.ownButton) {
            std::string name = el.button->control;
            if (el.button->arg >= 0) name += " " + std::to_string(el.button->arg);
            controls[name] = {r.x + r.z / 2, r.y + r.w / 2};
        }
        if (el.object->get<qb::UIPanel>()) panels[el.object->name] = {r.x, r.y, r.z, r.w};
    }
    state["controls"] = controls;
    state["panels"] = panels;
}

Launch launch() { return Launch("hide").section("controls", dumpControls); }

// Taps the centre of `control` as the probe saw it.
void tapOn(Script& s, const json& probe, const std::string& control) {
    ASSERT_TRUE(probe["controls"].contains(control)) << control << " is not on screen: " << probe["controls"];
    const json& at = probe["controls"][control];
    s.tap(at[0].get<float>(), at[1].get<float>());
}

bool inside(const json& rect, const json& point) {
    const float x = point[0], y = point[1];
    return x >= rect[0].get<float>() && y >= rect[1].get<float>() && x <= rect[0].get<float>() + rect[2].get<float>() &&
           y <= rect[1].get<float>() + rect[3].get<float>();
}

constexpr long kChoice = 60;   // the match choice is on screen

// Each story on the reference screen and on a phone's, with its notch and rounded corners.
struct Shape {
    const char* name;
    const char* screen;   // a `screen` command, or "" for the driver's 1080 x 1920
    friend void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }
};
class PanelTapStory : public testing::TestWithParam<Shape> {
protected:
    Script start() const {
        Script s;
        if (*GetParam().screen) s.line(GetParam().screen);
        return s;
    }
};

TEST_P(PanelTapStory, UnderTheSettingsNothingElseAnswersATap) {
    Script probe = start();
    probe.boot().to(kChoice).dump().press("Settings").to(kChoice + 2).dump();
    const Story seen = play(probe, launch());
    const json& choice = seen.at(kChoice);
    const json& settings = seen.at(kChoice + 2);
    ASSERT_TRUE(settings["hud"]["settingsShown"]);

    // The gear opens the sheet; HIDE, SEEK and BACK beside it, drawn beneath it, do nothing.
    Script s = start();
    s.boot().to(kChoice);
    tapOn(s, choice, "Settings");
    s.dumpEach(kChoice + 1, kChoice + 3);
    for (const char* beneath : {"Hide", "Seek", "Back"}) {
        tapOn(s, choice, beneath);
        s.to(s.frame() + 3);
    }
    const long tried = s.frame();
    s.dump();
    // The sheet's own controls answer: the sound switch, then its close button.
    tapOn(s, settings, "Sound");
    s.to(s.frame() + 3).dump();
    const long switched = s.frame();
    tapOn(s, settings, "Cancel");
    s.to(s.frame() + 3).dump();
    const long closed = s.frame();
    // With the sheet gone the same tap on HIDE starts the match.
    tapOn(s, choice, "Hide");
    s.to(s.frame() + 3).dump();
    const Story story = play(s, launch());

    // The finger touches in frame 61 and lifts after it; the gear answers in frame 62.
    EXPECT_FALSE(story.at(kChoice + 1)["hud"]["settingsShown"]);
    EXPECT_TRUE(story.at(kChoice + 2)["hud"]["settingsShown"]);
    const json& after = story.at(tried);
    EXPECT_TRUE(after["hud"]["settingsShown"]);
    EXPECT_EQ(after["game"]["mode"], "Pause") << "no match started under the settings";
    EXPECT_EQ(events(after), std::vector<std::string>{});
    EXPECT_EQ(after["scenes"], story.at(kChoice + 3)["scenes"]) << "BACK did not reload the gameplay";
    EXPECT_TRUE(after["controls"].contains("Hide")) << "the match choice is still there";

    EXPECT_EQ(story.at(switched)["prefs"]["isMuted"], "T") << "the sound switch answers its tap";
    EXPECT_FALSE(story.at(closed)["hud"]["settingsShown"]);
    const json& started = story.at(closed + 3);
    EXPECT_EQ(started["game"]["mode"], "Play");
    EXPECT_EQ(events(started), std::vector<std::string>{"start Hide 1"});
}

TEST_P(PanelTapStory, TheShopAndItsMessageKeepTheTapsInsideThem) {
    constexpr long kOpen = kChoice + 40;   // the shop has slid open
    Script probe = start();
    probe.boot().to(kChoice).dump().press("SkinPanelOpen").to(kOpen).dump().press("SkinSelect", 3).to(kOpen + 2).dump();
    const Story seen = play(probe, launch());
    const json& choice = seen.at(kChoice);
    const json& message = seen.at(kOpen + 2);
    ASSERT_TRUE(message["hud"]["insufficientShown"]) << "a fresh player cannot pay for skin 3";
    ASSERT_TRUE(message["panels"].contains("InsufficientCashPanel")) << message["panels"];
    // A skin of the shop that the message covers.
    std::string covered;
    for (const auto& [name, at] : message["controls"].items())
        if (name.rfind("SkinSelect ", 0) == 0 && inside(message["panels"]["InsufficientCashPanel"], at)) covered = name;
    ASSERT_FALSE(covered.empty()) << "the message covers no skin of the shop";

    Script s = start();
    s.boot().to(kChoice);
    tapOn(s, choice, "SkinPanelOpen");
    s.to(kOpen + 1).dump();
    for (const char* beneath : {"Hide", "Seek", "Settings", "Back"}) {   // beneath the open shop, or beside it
        tapOn(s, choice, beneath);
        s.to(s.frame() + 3);
    }
    s.dump();
    const long underShop = s.frame();
    tapOn(s, message, "SkinSelect 3");
    s.to(s.frame() + 3).dump();
    tapOn(s, message, covered);   // beneath the message
    s.to(s.frame() + 3).dump();
    const long underMessage = s.frame();
    tapOn(s, message, "InsufficientCashOk");
    s.to(s.frame() + 3).dump();
    const Story story = play(s, launch());

    EXPECT_GT(story.at(kOpen + 1)["hud"]["skinPanelHeight"].get<float>(), 1000.0f) << "SKINS opened the shop";
    const json& shop = story.at(underShop);
    EXPECT_EQ(shop["game"]["mode"], "Pause") << "HIDE beneath the shop did not start a match";
    EXPECT_EQ(events(shop), std::vector<std::string>{});
    EXPECT_FALSE(shop["hud"]["settingsShown"]);
    EXPECT_EQ(shop["scenes"], story.at(kOpen + 1)["scenes"]) << "BACK did not reload the gameplay";
    const json& covering = story.at(underMessage);
    EXPECT_TRUE(covering["hud"]["insufficientShown"]);
    EXPECT_EQ(covering["skins"]["current"], 0) << "the skin beneath the message was not chosen";
    EXPECT_FALSE(story.at(underMessage + 3)["hud"]["insufficientShown"]) << "OK closes the message";
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelTapStory,
                         testing::Values(Shape{"Reference", ""}, Shape{"Phone", "screen 1080 2340 0 90 1080 2160"}),
                         [](const testing::TestParamInfo<Shape>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace stories
