// The button focus: Tab visits the tappable buttons in reading order and wraps, a button that
// a panel covers never takes the focus, Return presses the focused one, Escape the first back
// control on screen, and a focus whose button went away is dropped.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/ButtonFocus.h"
#include "platform/input/Keys.h"
#include "platform/input/Screen.h"
#include "platform/ui/UI.h"
#include "../support/SetUpEngine.h"

namespace {

class ButtonFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.service<qb::Screen>().setSize(1080, 1920);
        engine.installServiceOnce<qb::Keys>();
        focus = &engine.installServiceOnce<qb::ButtonFocus>();
        focus->setBackControls({"Cancel", "Back"});
    }
    // A button of 200 x 100 reference units with its centre at x, y (from the bottom left).
    qb::Button& button(const std::string& control, float x, float y, qb::GameObject* parent = nullptr) {
        qb::GameObject& o = engine.createObject(control, parent);
        auto& r = o.add<qb::UIRect>();
        r.anchorMin = r.anchorMax = {0, 0};
        r.anchoredPosition = {x, y};
        r.size = {200, 100};
        o.add<qb::UIImage>();
        auto& b = o.add<qb::Button>();
        b.control = control;
        b.action = [this, control] { pressed.push_back(control); };
        return b;
    }
    void tap(const char* key) {
        engine.service<qb::Keys>().press(key);
        engine.frame(1.0 / 60);
        engine.service<qb::Keys>().release(key);
        engine.frame(1.0 / 60);
    }
    std::string focused() const { return focus->focused() ? focus->focused()->control : "-"; }

    test_support::SetUpEngine engine;
    qb::ButtonFocus* focus = nullptr;
    std::vector<std::string> pressed;
};

TEST_F(ButtonFocusTest, TabVisitsTheButtonsInReadingOrderAndReturnPressesTheFocusedOne) {
    button("Seek", 800, 400);
    button("Back", 150, 1800);
    button("Hide", 300, 400);
    button("Settings", 930, 1810);   // a little higher, still the top row
    engine.frame(1.0 / 60);
    EXPECT_EQ(focused(), "-") << "no focus until a focus key is used";
    const char* order[] = {"Back", "Settings", "Hide", "Seek", "Back"};
    for (const char* expected : order) {
        tap("Tab");
        EXPECT_EQ(focused(), expected);
    }
    tap("Return");
    EXPECT_EQ(pressed, std::vector<std::string>{"Back"});
    // Three quick taps between two frames are three steps.
    auto& keys = engine.service<qb::Keys>();
    for (int i = 0; i < 3; ++i) {
        keys.press("Tab");
        keys.release("Tab");
    }
    engine.frame(1.0 / 60);
    EXPECT_EQ(focused(), "Seek");
    tap("Escape");
    EXPECT_EQ(pressed, (std::vector<std::string>{"Back", "Back"})) << "Escape: the first back control shown";
}

TEST_F(ButtonFocusTest, AButtonUnderAPanelNeverTakesTheFocusAndEscapeClosesThePanel) {
    qb::Button& hide = button("Hide", 300, 400);
    button("Seek", 800, 400);
    qb::GameObject& panel = engine.createObject("SettingsPanel");
    auto& r = panel.add<qb::UIRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.anchoredPosition = {300, 400};
    r.size = {500, 500};
    panel.add<qb::UIImage>();
    button("Cancel", 150, 300, &panel);   // inside the panel: within its 500 x 500 from the corner
    engine.frame(1.0 / 60);
    std::vector<std::string> names;
    for (qb::Button* b : focus->focusable()) names.push_back(b->control);
    EXPECT_EQ(names, (std::vector<std::string>{"Cancel", "Seek"}));

    tap("Tab");
    tap("Tab");
    EXPECT_EQ(focused(), "Seek");
    tap("Escape");
    EXPECT_EQ(pressed, std::vector<std::string>{"Cancel"});

    // The focused button goes away: the focus is dropped, and Return only shows the first.
    engine.destroy(engine.findComponents<qb::Button>().back()->gameObject());   // Cancel
    hide.gameObject().setActive(false);
    engine.frame(1.0 / 60);
    tap("Tab");
    EXPECT_EQ(focused(), "Seek");
    engine.destroy(focus->focused()->gameObject());
    engine.frame(1.0 / 60);
    EXPECT_EQ(focused(), "-");
    tap("Return");
    EXPECT_EQ(pressed, std::vector<std::string>{"Cancel"}) << "nothing more was pressed";
}

}  // namespace
