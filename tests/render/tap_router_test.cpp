// Taps on buttons belong to the buttons: the game's pointer never hears of them; every other
// touch reaches the pointer unchanged.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Pointer.h"
#include "platform/input/Screen.h"
#include "platform/input/TapRouter.h"
#include "platform/ui/UI.h"
#include "../support/SetUpEngine.h"

namespace {

// One button in the middle of a screen, with counts of its presses and of the touches that reach
// the game's pointer. The button's action holds this object's address, so a Fixture must not be
// copied or moved.
struct Fixture {
    test_support::SetUpEngine engine;
    qb::Button* button = nullptr;
    int presses = 0;
    int pointerDowns = 0;
    // Members are set up in the order they are declared, so the engine has to stay above these two
    // references.
    qb::TapRouter& taps = engine.service<qb::TapRouter>();
    qb::Pointer& pointer = engine.service<qb::Pointer>();

    Fixture() {
        // At this size a UI unit is half a pixel, so 400 x 200 units are 200 x 100 pixels around
        // (270, 480).
        engine.service<qb::Screen>().setSize(540, 960);
        qb::GameObject& o = engine.createObject("Hide");
        auto& r = o.add<qb::UIRect>();
        r.size = {400, 200};   // 170..370 x 430..530 in pixels
        o.add<qb::UIImage>();
        button = &o.add<qb::Button>();
        button->control = "Hide";
        button->action = [this] { ++presses; };
    }
    void frame() {
        engine.frame(1.0 / 60);
        // Counted once after each frame, so a touch is noticed only if a frame runs after it. A
        // touch held over several frames still counts as one.
        if (pointer.wentDown()) ++pointerDowns;
    }
};

TEST(TapRouter, ATapOnAButtonInvokesItOnceAndNeverReachesThePointer) {
    Fixture f;
    f.taps.press({270, 480});
    // The look changes with the press itself, before any frame has run.
    EXPECT_TRUE(f.button->pressedLook);
    f.frame();
    EXPECT_FALSE(f.pointer.held());
    // Still inside the button, so a small slip of the finger does not spoil the tap.
    f.taps.move({280, 470});
    f.taps.release();
    EXPECT_FALSE(f.button->pressedLook);
    EXPECT_EQ(f.presses, 0);   // delivered by the next frame
    f.frame();
    EXPECT_EQ(f.presses, 1);
    // One more frame shows that the press is not delivered a second time.
    f.frame();
    EXPECT_EQ(f.presses, 1);
    EXPECT_EQ(f.pointerDowns, 0);
}

TEST(TapRouter, TouchesElsewhereSteerAndAButtonSlidOffDoesNothing) {
    const struct {
        const char* what;
        glm::vec2 down, up;
        int presses, pointerDowns;
    } rows[] = {
        {"off the button", {40, 40}, {300, 480}, 0, 1},   // sliding onto a button later still steers
        {"slid off the button", {270, 480}, {40, 40}, 0, 0},
        {"slid off and back", {270, 480}, {260, 490}, 1, 0},
    };
    for (const auto& r : rows) {
        Fixture f;
        f.taps.press(r.down);
        f.frame();
        // Each touch goes by way of (40, 40), which is off the button, before it reaches its last
        // point. This is what makes the third row leave and come back, while the second stays
        // away.
        f.taps.move({40, 40});
        f.frame();
        f.taps.move(r.up);
        f.frame();
        f.taps.release();
        f.frame();
        EXPECT_EQ(f.presses, r.presses) << r.what;
        EXPECT_EQ(f.pointerDowns, r.pointerDowns) << r.what;
        EXPECT_FALSE(f.pointer.held()) << r.what;
    }
}

TEST(TapRouter, AButtonGoneWhileHeldIsLetGo) {
    Fixture f;
    f.taps.press({270, 480});
    f.frame();
    // The button pointer must not be used after this line; from here the test goes by the counts
    // alone.
    f.engine.destroy(f.button->gameObject());
    f.frame();
    f.taps.release();
    f.frame();
    EXPECT_EQ(f.presses, 0);
    EXPECT_EQ(f.pointerDowns, 0);
    // The next touch is the game's again.
    f.taps.press({270, 480});
    // The same point as before now reaches the pointer: the earlier touch left nothing behind, and
    // no button is there to take this one.
    f.frame();
    EXPECT_EQ(f.pointerDowns, 1);
}

// Open panels keep their taps: nothing beneath them reacts, and no touch inside them steers.
namespace panels {

// The same idea as Fixture, but built up piece by piece. The buttons write their names into one
// list, so a test sees which of several overlapping ones took the tap.
struct Scene {
    test_support::SetUpEngine engine;
    qb::TapRouter& taps = engine.service<qb::TapRouter>();
    qb::Pointer& pointer = engine.service<qb::Pointer>();
    std::vector<std::string> pressed;
    int pointerDowns = 0;

    Scene() { engine.service<qb::Screen>().setSize(540, 960); }
    // An object at the screen's centre + `offset` (a reference unit is half a pixel here).
    qb::GameObject& box(const std::string& name, glm::vec2 offset, glm::vec2 size, qb::GameObject* parent = nullptr) {
        qb::GameObject& o = engine.createObject(name, parent);
        auto& r = o.add<qb::UIRect>();
        r.anchoredPosition = offset;
        r.size = size;
        return o;
    }
    void button(const std::string& name, glm::vec2 offset, qb::GameObject* parent = nullptr) {
        qb::GameObject& o = box(name, offset, {200, 100}, parent);
        o.add<qb::UIImage>();
        auto& b = o.add<qb::Button>();
        b.control = name;
        // The name is captured by value because the parameter may be gone when the button is
        // pressed. The captured this ties the Scene to its place in memory.
        b.action = [this, name] { pressed.push_back(name); };
    }
    qb::GameObject& panel(glm::vec2 size, float alpha = 0.95f) {
        qb::GameObject& o = box("Panel", {0, 0}, size);
        o.add<qb::UIImage>().color.a = alpha;
        o.add<qb::UIPanel>();
        return o;
    }
    // A press is delivered by the frame after the release; the last frame would show one that came
    // twice or a touch that reached the pointer late.
    void tap(glm::vec2 pixel) {
        taps.press(pixel);
        frame();
        taps.release();
        frame();
        frame();
    }
    void frame() {
        engine.frame(1.0 / 60);
        if (pointer.wentDown()) ++pointerDowns;
    }
};

// Pixels: the screen's centre is (270, 480); the button "Under" sits there, 100 x 50 pixels;
// a panel of 600 x 600 units covers 120..420 x 330..630.
TEST(TapRouterPanels, APanelKeepsEveryTapInsideItsRectangle) {
    // Offsets and pixels grow the same way, at half a pixel a unit: the button at {0, 150} is
    // tapped at 480 + 75 = 555. The small panel covers 245..295 across, so a tap at 230 misses it
    // and still hits "Under", which begins at 220.
    const struct {
        const char* what;
        std::function<void(Scene&)> build;
        glm::vec2 at;
        std::vector<std::string> pressed;
        int pointerDowns;
    } rows[] = {
        {"a button beneath a panel", [](Scene& s) { s.panel({600, 600}); }, {270, 480}, {}, 0},
        {"a clear panel still keeps it", [](Scene& s) { s.panel({600, 600}, 0.0f); }, {270, 480}, {}, 0},
        {"the panel's own button", [](Scene& s) { s.button("OK", {0, 150}, &s.panel({600, 600})); }, {270, 555}, {"OK"}, 0},
        {"the panel's text", [](Scene& s) {
             // The tap lands on the text in the middle of the panel's upper or lower part, where
             // there is no button; being a child of the panel is enough.
             qb::GameObject& t = s.box("Title", {0, -200}, {400, 100}, &s.panel({600, 600}));
             t.add<qb::UIText>().text = "SETTINGS";
         }, {270, 380}, {}, 0},
        {"a picture over the panel", [](Scene& s) {
             s.panel({600, 600});
             // The picture is not a child of the panel, but the tap at (370, 580) is inside the
             // panel's rectangle, and that decides.
             s.box("Badge", {200, 200}, {100, 100}).add<qb::UIImage>();
         }, {370, 580}, {}, 0},
        {"beside the panel, the button is the button's", [](Scene& s) { s.panel({100, 100}); }, {230, 480}, {"Under"}, 0},
        {"beside the panel, the scene steers", [](Scene& s) { s.panel({600, 600}); }, {20, 20}, {}, 1},
        {"a panel folded to no height keeps nothing", [](Scene& s) { s.panel({600, 0}); }, {270, 480}, {"Under"}, 0},
        {"a hidden panel keeps nothing", [](Scene& s) { s.panel({600, 600}).setActive(false); }, {270, 480}, {"Under"}, 0},
        {"a modal panel keeps taps outside it too", [](Scene& s) {
             // The sheet covers 220..320 x 580..680, so the tap at (270, 480) is outside it and
             // right on "Under", which must still not react.
             qb::GameObject& sheet = s.box("Sheet", {0, 300}, {200, 200});
             sheet.add<qb::UIImage>();
             sheet.add<qb::UIPanel>().modal = true;
         }, {270, 480}, {}, 0},
        {"a modal panel's own button", [](Scene& s) {
             qb::GameObject& sheet = s.panel({600, 200});
             sheet.get<qb::UIPanel>()->modal = true;
             // "Close" lies exactly over "Under", and only the upper one may answer.
             s.button("Close", {0, 0}, &sheet);
         }, {270, 480}, {"Close"}, 0},
        {"a modal panel folded to no height keeps nothing", [](Scene& s) {
             // Without height the panel also loses its hold on the rest of the screen, so the
             // touch steers.
             s.panel({600, 0}).get<qb::UIPanel>()->modal = true;
         }, {20, 20}, {}, 1},
        {"beside a modal panel, the scene does not steer", [](Scene& s) {
             s.panel({100, 100}).get<qb::UIPanel>()->modal = true;
         }, {20, 20}, {}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A new scene for each row, so no touch or press carries over.
        Scene s;
        // Made before the row's own objects, so that those lie on top of it.
        s.button("Under", {0, 0});
        row.build(s);
        s.tap(row.at);
        EXPECT_EQ(s.pressed, row.pressed);
        EXPECT_EQ(s.pointerDowns, row.pointerDowns);
        EXPECT_FALSE(s.pointer.held());
    }
}

TEST(TapRouterPanels, ADragStartedOnAPanelNeverSteersEvenWhenItLeavesThePanel) {
    Scene s;
    s.panel({200, 200});
    s.taps.press({270, 480});
    s.frame();
    // Well outside the panel, which covers 220..320 x 430..530. Who owns a touch is settled where
    // it goes down and does not change on the way.
    s.taps.move({20, 20});
    s.frame();
    s.taps.release();
    s.frame();
    EXPECT_EQ(s.pointerDowns, 0);
    EXPECT_FALSE(s.pointer.held());
}

}  // namespace panels

}  // namespace
