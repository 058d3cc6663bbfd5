// Taps on buttons belong to the buttons: the game's pointer never hears of them; every other
// touch reaches the pointer unchanged.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Pointer.h"
#include "platform/input/Screen.h"
#include "platform/ui/UI.h"
#include "platform/window/TapRouter.h"

namespace {

struct Fixture {
    qb::Engine engine;
    qb::Button* button = nullptr;
    int presses = 0;
    int pointerDowns = 0;
    qb::TapRouter& taps = engine.service<qb::TapRouter>();
    qb::Pointer& pointer = engine.service<qb::Pointer>();

    Fixture() {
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
        if (pointer.wentDown()) ++pointerDowns;
    }
};

TEST(TapRouter, ATapOnAButtonInvokesItOnceAndNeverReachesThePointer) {
    Fixture f;
    f.taps.press({270, 480});
    EXPECT_TRUE(f.button->pressedLook);
    f.frame();
    EXPECT_FALSE(f.pointer.held());
    f.taps.move({280, 470});
    f.taps.release();
    EXPECT_FALSE(f.button->pressedLook);
    EXPECT_EQ(f.presses, 0);   // delivered by the next frame
    f.frame();
    EXPECT_EQ(f.presses, 1);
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
    f.engine.destroy(f.button->gameObject());
    f.frame();
    f.taps.release();
    f.frame();
    EXPECT_EQ(f.presses, 0);
    EXPECT_EQ(f.pointerDowns, 0);
    // The next touch is the game's again.
    f.taps.press({270, 480});
    f.frame();
    EXPECT_EQ(f.pointerDowns, 1);
}

}  // namespace
