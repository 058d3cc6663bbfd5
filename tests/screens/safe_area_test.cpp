// The safe-area panel: anchors from the screen's safe area, applied only when it changes.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/Engine.h"
#include "platform/input/Screen.h"
#include "platform/ui/UI.h"
#include "screens/SafeAreaController.h"
#include "../support/SetUpEngine.h"

namespace {

struct SafeAreaCase {
    const char* what;
    int width, height;
    qb::Rect safe;          // empty: the whole screen
    glm::vec2 min, max;     // the anchors expected
};

void PrintTo(const SafeAreaCase& c, std::ostream* os) { *os << c.what; }

class SafeAreaTest : public ::testing::TestWithParam<SafeAreaCase> {};

TEST_P(SafeAreaTest, AnchorsAreTheSafeAreaAsFractionsOfTheScreen) {
    const SafeAreaCase& c = GetParam();
    test_support::SetUpEngine engine;
    auto& screen = engine.service<qb::Screen>();
    screen.setSize(c.width, c.height);
    screen.setSafeArea(c.safe);
    qb::GameObject& panel = engine.createObject("SafePanel");
    auto& rect = panel.add<qb::UIRect>();
    rect.size = {0.0f, 0.0f};
    auto& fit = panel.add<SafeAreaController>();
    // Applied when created, before any frame.
    EXPECT_FLOAT_EQ(rect.anchorMin.x, c.min.x) << c.what;
    EXPECT_FLOAT_EQ(rect.anchorMin.y, c.min.y) << c.what;
    EXPECT_FLOAT_EQ(rect.anchorMax.x, c.max.x) << c.what;
    EXPECT_FLOAT_EQ(rect.anchorMax.y, c.max.y) << c.what;
    EXPECT_EQ(fit.LastSafeArea, screen.safeArea()) << c.what;
    EXPECT_EQ(rect.size, glm::vec2(0.0f)) << "offsets stay as authored";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SafeAreaTest,
    ::testing::Values(
        SafeAreaCase{"whole screen", 1080, 1920, {}, {0, 0}, {1, 1}},
        SafeAreaCase{"notch on top", 1080, 2340, {0, 0, 1080, 2250}, {0, 0}, {1, 2250.0f / 2340}},
        SafeAreaCase{"notch and home bar", 1125, 2436, {0, 102, 1125, 2202}, {0, 102.0f / 2436}, {1, 2304.0f / 2436}},
        SafeAreaCase{"landscape side notch", 2340, 1080, {132, 63, 2076, 1017},
                     {132.0f / 2340, 63.0f / 1080}, {2208.0f / 2340, 1.0f}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SafeArea, ReappliedOnlyWhenTheSafeAreaChanges) {
    test_support::SetUpEngine engine;
    auto& screen = engine.service<qb::Screen>();
    screen.setSize(1080, 2340);
    qb::GameObject& panel = engine.createObject("SafePanel");
    auto& rect = panel.add<qb::UIRect>();
    auto& fit = panel.add<SafeAreaController>();
    EXPECT_EQ(rect.anchorMax, glm::vec2(1.0f, 1.0f));

    // Same safe area: the frames leave the anchors alone (moved here by hand to see it).
    rect.anchorMax = {0.5f, 0.5f};
    for (int i = 0; i < 3; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(rect.anchorMax, glm::vec2(0.5f, 0.5f));

    // A rotation changes it: the next frame applies it.
    screen.setSize(2340, 1080);
    screen.setSafeArea({132, 0, 2076, 1080});
    engine.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(rect.anchorMin.x, 132.0f / 2340);
    EXPECT_FLOAT_EQ(rect.anchorMax.x, 2208.0f / 2340);
    EXPECT_EQ(fit.LastSafeArea, (qb::Rect{132, 0, 2076, 1080}));

    // Any one value differing counts.
    rect.anchorMax = {0.5f, 0.5f};
    screen.setSafeArea({132, 0, 2076, 1079});
    engine.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(rect.anchorMax.y, 1079.0f / 1080);
}

}  // namespace
