// A short scripted match drawn by the real renderer: the screenshot is not blank, the HUD's
// texts are drawn inside the rectangles the layout gives them, and the scene's colours show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "GlFixture.h"
#include "PngRead.h"
#include "ShotPixels.h"
#include "app/sim/GameHooks.h"
#include "app/sim/ScreenshotHook.h"
#include "app/sim/SimMain.h"
#include "platform/core/Engine.h"
#include "platform/core/LibraryAllocations.h"
#include "platform/ui/UILayout.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// The pixel rectangles (x, y from the bottom, w, h) of the named HUD objects, as laid out now.
void dumpLayout(qb::Engine& e, qb::sim::DumpJson& state) {
    for (const auto& el : qb::layoutUI(e, kWidth, kHeight)) {
        if (!el.text || !el.object) continue;
        const std::string& name = el.object->name;
        if (name == "RemainingTime" || name == "LevelNumber")
            state["layout"][name] = {el.rect.x, el.rect.y, el.rect.z, el.rect.w};
    }
}

struct Pixels {
    qb::Image image;
    // Share of the rectangle's pixels (rect from the bottom left) that pass `test`.
    template <class Test>
    double share(const nlohmann::json& rect, Test test) const {
        const glm::vec4 r{rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(), rect[3].get<float>()};
        return rendertest::shareOf(image, r, test);
    }
};

bool whiteText(int r, int g, int b) { return r > 220 && g > 220 && b > 220; }
bool grass(int r, int g, int b) { return g > r + 30 && g > b + 30; }

TEST(MatchScreenshot, AHideMatchShowsItsHudWhereTheLayoutPutsItOverTheLevel) {
    if (const std::string why = rendertest::ensureDisplay(); !why.empty()) {
        const char* ci = std::getenv("CI");
        if (ci && std::string(ci) == "true") FAIL() << "render tests need a display in CI: " << why;
        GTEST_SKIP() << "no display here: " << why;
    }
    const auto dir = std::filesystem::temp_directory_path() / ("qb_match_shot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto shot = dir / "hide.png";

    qb::sim::DriverHooks hooks;
    qb::sim::registerGameDriverHooks(hooks);
    qb::sim::addScreenshotHook(hooks);
    hooks.addDumpSection("layout", dumpLayout);
    std::istringstream script("screen 540 960\nboot\nwait 2\npress Hide\nwait 3\ndump\nscreenshot " + shot.string() +
                              "\n");
    std::ostringstream out, err;
    int status;
    {
        // Mesa's rasteriser threads, started at the first draw, live as long as the process; the
        // leak checker would take them for ours. Every part of the game run here is also run,
        // leak-checked, by the driver and story tests.
        qb::LibraryAllocations quiet;
        status = qb::sim::runSim({"--seed", "1", "-"}, hooks, script, out, err);
    }
    ASSERT_EQ(status, qb::sim::kExitDone) << err.str();
    const auto state = nlohmann::json::parse(out.str());
    ASSERT_TRUE(state.contains("layout")) << out.str();
    EXPECT_EQ(state["hud"]["time"].get<std::string>().substr(0, 6), "00 : 3");  // the countdown runs

    std::ifstream in(shot, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    Pixels px{pngread::decode(bytes)};
    ASSERT_EQ(px.image.width, kWidth);
    ASSERT_EQ(px.image.height, kHeight);

    // Not blank: a drawn level has many colours.
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < px.image.rgba.size(); i += 4)
        colours.insert(uint32_t(px.image.rgba[i]) << 16 | uint32_t(px.image.rgba[i + 1]) << 8 | px.image.rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u);

    // The level's grass fills much of the frame.
    const nlohmann::json whole = {0, 0, kWidth, kHeight};
    EXPECT_GT(px.share(whole, grass), 0.25);

    // The countdown and the level label: white glyphs inside their rectangles, and the time's
    // dark panel around the glyphs.
    const auto& time = state["layout"]["RemainingTime"];
    const auto& level = state["layout"]["LevelNumber"];
    EXPECT_GT(px.share(time, whiteText), 0.04) << time;
    EXPECT_GT(px.share(time, [](int r, int g, int b) { return r < 80 && g < 80 && b < 90; }), 0.3) << time;
    EXPECT_GT(px.share(level, whiteText), 0.02) << level;
    std::filesystem::remove_all(dir);
}

}  // namespace
