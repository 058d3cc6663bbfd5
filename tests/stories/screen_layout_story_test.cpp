// Every screen of the game, on every shape of screen, read from the driver's "ui" field as the
// player sees it: no two texts on top of each other, nothing drawn over a panel that does not
// belong to it, no text cut by a panel's edge, every text inside the shape it sits on with room
// to spare, and every text and control inside the safe area (clear of a notch).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>

#include "StoryRun.h"

namespace stories {
namespace {

struct Shape {
    const char* name;
    int width, height;
    double safeX, safeY, safeW, safeH;   // 0 0 0 0: the whole screen
};

const Shape kShapes[] = {
    {"1080x1920", 1080, 1920, 0, 0, 0, 0},
    {"phone 1080x2340 with a notch", 1080, 2340, 0, 96, 1080, 2124},
    {"window 540x960", 540, 960, 0, 0, 0, 0},
    {"tablet 1536x2048", 1536, 2048, 0, 0, 0, 0},
    {"landscape 1920x1080", 1920, 1080, 0, 0, 0, 0},
};

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double top() const { return y + h; }
    bool holds(double px, double py) const { return px >= x && py >= y && px <= right() && py <= top(); }
    // Inside `o`, `margin` in from each of its edges (half a pixel of rounding allowed).
    bool inside(const Box& o, double margin = 0) const {
        return x >= o.x + margin - 0.5 && y >= o.y + margin - 0.5 && right() <= o.right() - margin + 0.5 &&
               top() <= o.top() - margin + 0.5;
    }
    bool meets(const Box& o) const {
        return std::min(right(), o.right()) - std::max(x, o.x) > 0.5 && std::min(top(), o.top()) - std::max(y, o.y) > 0.5;
    }
};

struct Element {
    std::string name, kind, text;
    std::optional<std::string> panel;
    Box rect;
    int order = 0;
    std::string says() const {
        return kind == "text" ? "\"" + text + "\"" : kind + " " + name + (panel ? " (in " + *panel + ")" : "");
    }
};

std::vector<Element> elements(const json& dump) {
    std::vector<Element> out;
    for (const json& e : dump.at("ui")) {
        Element el;
        el.name = e.at("name");
        el.kind = e.at("kind");
        if (!e.at("text").is_null()) el.text = e.at("text");
        if (!e.at("panel").is_null()) el.panel = e.at("panel").get<std::string>();
        const json& r = e.at("rect");
        el.rect = {r[0], r[1], r[2], r[3]};
        el.order = e.at("order");
        out.push_back(el);
    }
    return out;
}

// Everything wrong with one screen, one line each.
std::vector<std::string> faults(const std::vector<Element>& ui, const Shape& shape) {
    std::vector<std::string> found;
    auto fault = [&](const std::string& what) { found.push_back(what); };
    const Box safe = shape.safeW > 0 ? Box{shape.safeX, shape.safeY, shape.safeW, shape.safeH}
                                     : Box{0, 0, double(shape.width), double(shape.height)};
    const double scale = std::min(shape.width / 1080.0, shape.height / 1920.0);
    auto panelNamed = [&](const std::string& name) -> const Element* {
        for (const Element& e : ui)
            if (e.kind == "panel" && e.name == name) return &e;
        return nullptr;
    };
    // Hidden under a panel drawn after it (and before `before`).
    auto hidden = [&](const Element& t, int before) {
        for (const Element& p : ui)
            if (p.kind == "panel" && p.order > t.order && p.order < before && t.rect.inside(p.rect)) return true;
        return false;
    };

    for (const Element& e : ui) {
        if ((e.kind == "text" || e.kind == "button") && !e.rect.inside(safe))
            fault(e.says() + " reaches out of the safe area");
        if (e.kind != "text") continue;
        // The shape it sits on: the last thing drawn beneath its middle, else the screen.
        const double cx = e.rect.x + e.rect.w / 2, cy = e.rect.y + e.rect.h / 2;
        const Element* box = nullptr;
        for (const Element& b : ui)
            if (b.order < e.order && b.kind != "text" && b.rect.holds(cx, cy)) box = &b;
        const Box on = box ? box->rect : safe;
        // Room to spare: 6% of the box's smaller side, 8 to 24 reference units; 16 from the screen's edge.
        const double margin = box ? std::clamp(0.06 * std::min(on.w, on.h), 8 * scale, 24 * scale) : 16 * scale;
        if (!e.rect.inside(on, margin))
            fault(e.says() + " is not inside " + (box ? box->says() : "the screen") + " with a margin of " +
                  std::to_string(int(margin)) + " px");
    }

    for (const Element& a : ui)
        for (const Element& b : ui) {
            if (a.kind != "text" || b.kind != "text" || a.order >= b.order || !a.rect.meets(b.rect)) continue;
            if (!hidden(a, b.order)) fault(a.says() + " and " + b.says() + " overlap");
        }

    for (const Element& p : ui) {
        if (p.kind != "panel") continue;
        for (const Element& e : ui) {
            if (e.order == p.order || !e.rect.meets(p.rect)) continue;
            if (e.order < p.order) {
                // Beneath the panel: covered whole, or not at all.
                if (e.kind == "text" && !hidden(e, 1 << 30)) fault(e.says() + " is cut by the edge of panel " + p.name);
                continue;
            }
            if (e.kind == "panel" || e.panel == p.name) continue;
            const Element* holder = e.panel ? panelNamed(*e.panel) : nullptr;
            if (holder && holder->order > p.order) continue;
            fault(e.says() + " is drawn over panel " + p.name);
        }
    }
    // A text of the HUD seen through a panel's dim backdrop (what covers the whole screen) is
    // not cut by the edge of anything of the panel (its window, a shadow, a control), unless a
    // window of a panel hides it whole.
    const Box screen{0, 0, double(shape.width), double(shape.height)};
    auto ofPanel = [](const Element& c) { return c.kind != "text" && (c.kind == "panel" || c.panel); };
    for (const Element& t : ui) {
        if (t.kind != "text" || t.panel) continue;
        bool outOfSight = false;
        for (const Element& c : ui)
            if (c.order > t.order && ofPanel(c) && !screen.inside(c.rect) && t.rect.inside(c.rect)) outOfSight = true;
        if (outOfSight) continue;
        for (const Element& c : ui)
            if (c.order > t.order && ofPanel(c) && c.rect.meets(t.rect) && !t.rect.inside(c.rect))
                fault(t.says() + " is cut by the edge of " + c.says());
    }
    return found;
}

// One screen state: the story levels it is played on, how it is reached, what shows that it
// was, and the panel (if any) that holds the screen: everything drawn before it lies under it,
// so the match (its SKIP, its timer) is not left standing beside a result.
struct State {
    const char* name;
    const char* levels;
    std::function<void(Script&)> reach;
    std::function<bool(const json&)> reached;
    const char* holdsTheScreen = nullptr;
};

std::vector<std::string> uncovered(const std::vector<Element>& ui, const char* panel) {
    if (!panel) return {};
    const auto p = std::find_if(ui.begin(), ui.end(), [&](const Element& e) { return e.kind == "panel" && e.name == panel; });
    if (p == ui.end()) return {std::string("panel ") + panel + " is not on screen"};
    std::vector<std::string> found;
    for (const Element& e : ui)
        if (e.order < p->order && !e.rect.inside(p->rect)) found.push_back(e.says() + " stands uncovered beside panel " + panel);
    return found;
}

bool hud(const json& d, const char* field) { return d.contains("hud") && d["hud"][field].get<bool>(); }

const State kStates[] = {
    {"choice", "two", [](Script& s) { s.boot().to(120); },
     [](const json& d) { return !hud(d, "hudShown") && d["game"]["mode"] == "Pause"; }},
    {"choice_with_idea", "idea", [](Script& s) { s.boot().to(120); },
     [](const json& d) {
         for (const json& e : d["ui"])
             if (e["name"] == "LevelIdea") return true;
         return false;
     }},
    {"choice_rich", "two", [](Script& s) { s.setInt("Gold", 1234567).setInt("Cash", 98765432).boot().to(120); },
     [](const json& d) { return d["wallet"]["cashLabels"][0] == "98765432"; }},
    {"hide_match", "two", [](Script& s) { s.boot().to(60).press("Hide").to(150); },
     [](const json& d) { return hud(d, "hudShown") && d["game"]["function"] == "Hide"; }},
    {"seek_counter", "seek", [](Script& s) { s.boot().to(60).press("Seek").to(61 + 90); },
     [](const json& d) { return d["hud"]["pause"] == "2" || d["hud"]["pause"] == "3"; }},
    {"seek_match", "seek", [](Script& s) { s.boot().to(60).press("Seek").to(61 + 300); },
     [](const json& d) { return hud(d, "objectiveShown") && d["game"]["mode"] == "Play"; }},
    {"completed", "two", [](Script& s) { s.boot().to(60).press("Hide").to(61 + 180 + 200); },
     [](const json& d) { return hud(d, "completionShown"); }, "GameCompletionPanel"},
    {"times_up", "seek_timeout", [](Script& s) { s.boot().to(60).press("Seek").to(61 + 420 + 10); },
     [](const json& d) { return hud(d, "failureShown") && d["hud"]["failed"] == "TIME'S UP!"; }, "GameFailurePanel"},
    {"caught", "hide",
     [](Script& s) {
         s.boot().to(60).press("Hide").to(61).place("controlled", 15, -15);
         s.to(61 + 330).place("autoplayer", 15, -15).to(61 + 330 + 70);
     },
     [](const json& d) { return hud(d, "failureShown") && d["game"]["function"] == "Hide"; }, "GameFailurePanel"},
    {"settings_at_choice", "two", [](Script& s) { s.boot().to(60).press("Settings").to(70); },
     [](const json& d) { return hud(d, "settingsShown"); }, "SettingsPanel"},
    {"settings_in_match", "two", [](Script& s) { s.boot().to(60).press("Hide").to(100).press("Settings").to(110); },
     [](const json& d) { return hud(d, "settingsShown") && hud(d, "hudShown"); }, "SettingsPanel"},
    {"shop", "two", [](Script& s) { s.boot().to(60).press("SkinPanelOpen").to(120); },
     [](const json& d) { return d["hud"]["skinPanelHeight"] == 1700.0; }},
    {"shop_short_of_gold", "two", [](Script& s) { s.boot().to(60).press("SkinPanelOpen").to(120).press("SkinSelect", 3).to(125); },
     [](const json& d) { return hud(d, "insufficientShown"); }, "InsufficientCashPanel"},
    {"shop_bought", "two",
     [](Script& s) { s.setInt("Gold", 30).boot().to(60).press("SkinPanelOpen").to(120).press("SkinSelect", 1).to(125); },
     [](const json& d) { return hud(d, "lockedSkinShown"); }, "LockedSkinPanel"},
};

class ScreenLayout : public ::testing::TestWithParam<size_t> {};

TEST_P(ScreenLayout, NothingOverlapsAndEveryTextFitsOnEveryShape) {
    const State& state = kStates[GetParam()];
    Script s;
    state.reach(s);
    for (const Shape& shape : kShapes) {
        std::ostringstream screen;
        screen << "screen " << shape.width << " " << shape.height;
        if (shape.safeW > 0) screen << " " << shape.safeX << " " << shape.safeY << " " << shape.safeW << " " << shape.safeH;
        s.line(screen.str());
        s.to(s.frame() + 1).dump();   // the safe area is fitted in the frame after a change
    }
    // The match's own screens: the cues of our own, which may sit anywhere, are off.
    const Story story = play(s, Launch(state.levels).cuesOff());
    ASSERT_EQ(story.status, 0) << story.errors;
    ASSERT_EQ(story.dumps.size(), std::size(kShapes));
    for (size_t i = 0; i < std::size(kShapes); ++i) {
        const json& d = story.dumps[i];
        ASSERT_TRUE(state.reached(d)) << state.name << " was not reached";
        const auto ui = elements(d);
        ASSERT_GE(ui.size(), 5u) << "the screen shows its controls";
        std::vector<std::string> found = faults(ui, kShapes[i]);
        for (const std::string& f : uncovered(ui, state.holdsTheScreen)) found.push_back(f);
        for (const std::string& f : found) ADD_FAILURE() << state.name << " on " << kShapes[i].name << ": " << f;
    }
}

const Element* find(const std::vector<Element>& ui, const std::string& kind, const std::string& nameOrText) {
    for (const Element& e : ui)
        if (e.kind == kind && (e.name == nameOrText || (kind == "text" && e.text == nameOrText))) return &e;
    return nullptr;
}

TEST(UiDump, WhatIsOnScreenInDrawOrderWithThePanelHoldingIt) {
    Script s;
    s.dump().boot().dump().to(120).dump().press("Settings").to(125).dump();
    const Story story = play(s, Launch("two").cuesOff());
    ASSERT_EQ(story.status, 0) << story.errors;
    ASSERT_EQ(story.dumps.size(), 4u);
    EXPECT_FALSE(story.dumps[0].contains("ui")) << "nothing before the app starts";
    EXPECT_EQ(story.dumps[1].at("ui"), json::array()) << "at the boot itself, nothing is on screen yet";

    const auto choice = elements(story.dumps[2]);
    for (size_t i = 0; i < choice.size(); ++i) EXPECT_EQ(choice[i].order, int(i));
    const Element* hide = find(choice, "button", "HideButton");
    const Element* label = find(choice, "text", "HIDE");
    ASSERT_TRUE(hide && label);
    EXPECT_TRUE(hide->text.empty() && !hide->panel) << "a control of the HUD";
    EXPECT_TRUE(label->rect.inside(hide->rect, 10)) << "the label's ink, inside its button";
    EXPECT_GT(label->order, hide->order);
    EXPECT_LT(label->rect.w, hide->rect.w * 0.6) << "the measured ink, not the label's rectangle";
    const Element* gold = find(choice, "text", "000");
    const Element* pill = find(choice, "image", "GoldLabelPill");
    ASSERT_TRUE(gold && pill);
    EXPECT_EQ(gold->name, "GoldLabel");
    EXPECT_TRUE(gold->rect.inside(pill->rect));
    EXPECT_EQ(find(choice, "panel", "SkinPanel"), nullptr) << "a shut shop is not on screen";
    EXPECT_EQ(find(choice, "panel", "SettingsPanel"), nullptr);

    const auto settings = elements(story.dumps[3]);
    const Element* panel = find(settings, "panel", "SettingsPanel");
    const Element* title = find(settings, "text", "SETTINGS");
    const Element* level = find(settings, "text", "LEVEL 1");
    ASSERT_TRUE(panel && title && level);
    EXPECT_EQ(title->panel, std::optional<std::string>("SettingsPanel"));
    EXPECT_EQ(find(settings, "button", "VibrationButton")->panel, std::optional<std::string>("SettingsPanel"));
    EXPECT_FALSE(panel->panel);
    EXPECT_TRUE(level->order < panel->order && level->rect.inside(panel->rect)) << "the HUD lies beneath the panel";
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLayout, ::testing::Range<size_t>(0, std::size(kStates)),
                         [](const ::testing::TestParamInfo<size_t>& info) { return std::string(kStates[info.param].name); });

}  // namespace
}  // namespace stories
