// A screenshot shows what the window shows: the frame round the button that has the keyboard
// focus is in the driver's offscreen shots too, and goes when the focus does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "GlFixture.h"
#include "PngRead.h"
#include "platform/input/ButtonFocus.h"
#include "platform/input/Keys.h"
#include "platform/input/Screen.h"
#include "platform/ui/UI.h"
#include "platform/window/Screenshot.h"
#include "../support/SetUpEngine.h"

namespace rendertest {
namespace {

// Reads one pixel as colour parts from 0 to 1. The image keeps its top row first, while the test
// counts y from the bottom, so y is turned over: in a 480 high shot, 240 from the bottom is row
// 239. The point must lie inside the image.
glm::vec4 pixel(const qb::Image& image, int x, int yFromBottom) {
    const int y = image.height - 1 - yFromBottom;
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return glm::vec4(image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]) / 255.0f;
}

bool yellowish(glm::vec4 c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; }

// Goes through the PNG file, so the saved file itself is what gets checked. The save uses EXPECT
// because gtest's ASSERT macros need a function that returns void.
qb::Image shot(qb::Engine& engine, const std::filesystem::path& file) {
    EXPECT_EQ(qb::saveScreenshot(engine, file), "");
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return pngread::decode(bytes);
}

TEST(FocusFrameShot, TheDriversShotShowsTheFocusFrameAsTheWindowDoes) {
    const std::string why = ensureDisplay();
    if (!why.empty()) GTEST_SKIP() << why;
    test_support::SetUpEngine engine;
    engine.installServiceOnce<qb::Keys>();
    auto& focus = engine.installServiceOnce<qb::ButtonFocus>();
    // The pixel positions tested below hold only for this size, at which four UI units make one
    // pixel.
    engine.service<qb::Screen>().setSize(270, 480);
    qb::GameObject& canvas = engine.createObject("Canvas");
    canvas.add<qb::UIRect>();
    qb::GameObject& go = engine.createObject("Go", &canvas);
    auto& rect = go.add<qb::UIRect>();
    rect.size = {400, 200};   // 100 x 50 pixels in the middle: x 85..185, y 215..265
    go.add<qb::UIImage>().color = {0.1f, 0.15f, 0.4f, 1.0f};
    go.add<qb::Button>().control = "Go";
    engine.frame(1.0 / 60);

    const auto file = std::filesystem::temp_directory_path() / ("qb_focus_" + std::to_string(::getpid()) + ".png");
    const qb::Image before = shot(engine, file);
    // A frame runs between press and release, so the key is down while the engine steps.
    engine.service<qb::Keys>().press("Tab");
    engine.frame(1.0 / 60);
    engine.service<qb::Keys>().release("Tab");
    // Without a focused button the remaining shots would prove nothing, so the test stops here.
    ASSERT_NE(focus.focused(), nullptr);
    const qb::Image framed = shot(engine, file);
    focus.clear();
    engine.frame(1.0 / 60);
    const qb::Image after = shot(engine, file);
    std::filesystem::remove(file);

    // Just outside the button's left edge, and just above its top.
    for (const glm::ivec2 p : {glm::ivec2{83, 240}, glm::ivec2{135, 267}}) {
        // Both points lie two pixels outside the button: 83 against its left edge at 85, 267
        // against its top at 265.
        EXPECT_FALSE(yellowish(pixel(before, p.x, p.y))) << "no focus yet at " << p.x << "," << p.y;
        EXPECT_TRUE(yellowish(pixel(framed, p.x, p.y))) << "the frame at " << p.x << "," << p.y;
        EXPECT_FALSE(yellowish(pixel(after, p.x, p.y))) << "gone with the focus at " << p.x << "," << p.y;
    }
    EXPECT_FALSE(yellowish(pixel(framed, 135, 240))) << "the button itself keeps its colour";
}

}  // namespace
}  // namespace rendertest
