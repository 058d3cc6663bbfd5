// The shop's preview in the real game, drawn by the real renderer: the character in the
// preview's rectangle wears the worn skin's colours, turns from one moment to the next, and
// wears another skin the moment it is chosen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "GlFixture.h"
#include "PngRead.h"
#include "ShotPixels.h"
#include "app/sim/GameHooks.h"
#include "app/sim/ScreenshotHook.h"
#include "app/sim/SimMain.h"
#include "platform/core/Engine.h"
#include "platform/core/LibraryAllocations.h"
#include "platform/render/Image.h"
#include "platform/ui/UILayout.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

void dumpPreview(qb::Engine& e, qb::sim::DumpJson& state) {
    for (const auto& el : qb::layoutUI(e, kWidth, kHeight))
        if (el.object && el.object->name == "SkinPreview")
            state["preview"] = {el.rect.x, el.rect.y, el.rect.z, el.rect.w};
}

qb::Image read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return pngread::decode(std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {}));
}

glm::vec4 rectOf(const nlohmann::json& r) {
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

// Skin 0's blue (70, 130, 230) and skin 3's berry (200, 40, 110) with its pink (250, 150, 190),
// lit or shaded.
bool classicBlue(int r, int g, int b) { return b > r + 70 && b > g + 40; }
bool berry(int r, int g, int b) { return r > g + 60 && r > b + 30; }

TEST(ShopPreview, TheCharacterWearsTheWornSkinTurnsAndChangesSkinAtOnce) {
    if (const std::string why = rendertest::ensureDisplay(); !why.empty()) {
        const char* ci = std::getenv("CI");
        if (ci && std::string(ci) == "true") FAIL() << "render tests need a display in CI: " << why;
        GTEST_SKIP() << "no display here: " << why;
    }
    const auto dir = std::filesystem::temp_directory_path() / ("qb_shop_preview_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto first = dir / "first.png", later = dir / "later.png", chosen = dir / "chosen.png";

    qb::sim::DriverHooks hooks;
    qb::sim::registerGameDriverHooks(hooks);
    qb::sim::addScreenshotHook(hooks);
    hooks.addDumpSection("preview", dumpPreview);
    // Every skin already bought (an earlier run's setup done, no lock stored), skin 0 worn.
    std::istringstream script("set-int Version 1\nscreen 540 960\nboot\nwait 1\npress SkinPanelOpen\nwait 1\ndump\n"
                              "screenshot " + first.string() + "\nframes 30\nscreenshot " + later.string() +
                              "\npress SkinSelect 3\nframes 1\nscreenshot " + chosen.string() + "\n");
    std::ostringstream out, err;
    int status;
    {
        qb::LibraryAllocations quiet;   // Mesa's raster threads outlive the run (match_screenshot_test)
        status = qb::sim::runSim({"--seed", "1", "--home", (dir / "home").string(), "-"}, hooks, script, out, err);
    }
    ASSERT_EQ(status, qb::sim::kExitDone) << err.str();
    const auto state = nlohmann::json::parse(out.str());
    ASSERT_TRUE(state.contains("preview")) << "the shop shows its preview";
    const glm::vec4 rect = rectOf(state["preview"]);

    const qb::Image a = read(first), b = read(later), c = read(chosen);
    ASSERT_EQ(a.width, kWidth);
    ASSERT_EQ(c.height, kHeight);
    EXPECT_GT(rendertest::shareOf(a, rect, classicBlue), 0.04) << "skin 0 worn";
    EXPECT_LT(rendertest::shareOf(a, rect, berry), 0.002);
    EXPECT_GT(rendertest::shareOf(c, rect, berry), 0.04) << "skin 3 at once";
    EXPECT_LT(rendertest::shareOf(c, rect, classicBlue), 0.002);

    // Half a second later it has turned: the rectangle is not the same picture.
    int differ = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const size_t i = (size_t(y) * kWidth + x) * 4;
            differ += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
        }
    EXPECT_GT(differ, 300) << "turning";
    std::filesystem::remove_all(dir);
}

}  // namespace
