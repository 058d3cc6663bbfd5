// A character is never hidden behind a wall: a Hide match on a small level whose wall stands
// between the camera and the hider, drawn by the real renderer, shows the hider where the wall
// would hide it, and the rest of the wall solid.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "GlFixture.h"
#include "PngRead.h"
#include "app/sim/GameHooks.h"
#include "app/sim/ScreenshotHook.h"
#include "app/sim/SimMain.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/LibraryAllocations.h"
#include "platform/render/SceneView.h"

namespace {

namespace fs = std::filesystem;
constexpr int kWidth = 270, kHeight = 480;

// Where world points land in the picture (x right, y down from the top).
void dumpPixels(qb::Engine& e, qb::sim::DumpJson& state) {
    const qb::SceneView v = qb::collectScene(e, float(kWidth) / float(kHeight));
    auto pixel = [&](glm::vec3 p) {
        const glm::vec4 clip = v.projection * v.view * glm::vec4(p, 1.0f);
        return nlohmann::json{int((clip.x / clip.w * 0.5f + 0.5f) * kWidth), int((0.5f - clip.y / clip.w * 0.5f) * kHeight)};
    };
    const auto* gc = GameController::Instance.get();
    const qb::GameObject* hider = gc ? gc->_ControllableAgent.get() : nullptr;
    if (!hider) return;
    const glm::vec3 feet = hider->transform().position();
    state["pixels"]["hider"] = pixel(feet + glm::vec3(0, 0.7f, 0));
    state["pixels"]["wallAside"] = pixel(glm::vec3(feet.x + 4.0f, 2.5f, feet.z - 1.5f));
}

// The level: a grass square, a tall wall across it, the hider placed just behind it.
std::string level(bool wall) {
    std::string walls = wall ? R"([{"center": [0, -1.5], "size": [12, 4.0, 0.6]}])" : "[]";
    return R"({"version": 1, "theme": "park",
  "properties": {"TotalTime": 60, "TotalCatches": 1, "WinningCatches": 1, "AwardedCash": 10},
  "ground": {"center": [0, 0], "size": [40, 40]}, "walls": )" + walls + R"(,
  "agents": [{"position": [0, 0], "yaw": 0}],
  "targets": [[0, 0]],
  "player": {"position": [-12, -12], "yaw": 0}, "autoPlayer": {"position": [-12, -10], "yaw": 0}})";
}

struct Shot {
    qb::Image image;
    nlohmann::json state;
    glm::vec3 at(const nlohmann::json& px) const {
        const uint8_t* p = image.at(px[0].get<int>(), px[1].get<int>());
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

Shot play(bool wall) {
    const fs::path dir = fs::temp_directory_path() / ("qb_see_through_" + std::to_string(::getpid()) + (wall ? "w" : "o"));
    fs::create_directories(dir / "levels");
    std::ofstream(dir / "levels" / "Level1.json") << level(wall);
    const fs::path shot = dir / "shot.png";
    qb::sim::DriverHooks hooks;
    qb::sim::registerGameDriverHooks(hooks);
    qb::sim::addScreenshotHook(hooks);
    hooks.addDumpSection("pixels", dumpPixels);
    // The hider stands on its spot behind the wall; the walls open within a fifth of a second.
    std::istringstream script("screen 270 480\nboot\nwait 1\npress Hide\nwait 1\nplace controlled 0 0\nwait 1\ndump\nscreenshot " +
                              shot.string() + "\n");
    std::ostringstream out, err;
    int status;
    {
        qb::LibraryAllocations quiet;   // Mesa's threads live as long as the process
        status = qb::sim::runSim({"--seed", "1", "--data", dir.string(), "-"}, hooks, script, out, err);
    }
    EXPECT_EQ(status, qb::sim::kExitDone) << err.str();
    Shot s;
    s.state = nlohmann::json::parse(out.str());
    std::ifstream in(shot, std::ios::binary);
    s.image = pngread::decode(std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {}));
    fs::remove_all(dir);
    return s;
}

float difference(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = glm::abs(a - b);
    return d.r + d.g + d.b;
}

TEST(SeeThroughMatch, AWallBetweenTheCameraAndTheHiderOpensRoundIt) {
    if (const std::string why = rendertest::ensureDisplay(); !why.empty()) {
        const char* ci = std::getenv("CI");
        if (ci && std::string(ci) == "true") FAIL() << "render tests need a display in CI: " << why;
        GTEST_SKIP() << "no display here: " << why;
    }
    const Shot open = play(false), walled = play(true);
    ASSERT_TRUE(walled.state.contains("pixels")) << walled.state.dump();
    const nlohmann::json& hider = walled.state["pixels"]["hider"];
    ASSERT_EQ(hider, open.state["pixels"]["hider"]) << "the same camera in both";
    const glm::vec3 wallColour = walled.at(walled.state["pixels"]["wallAside"]);
    EXPECT_GT(difference(wallColour, open.at(walled.state["pixels"]["wallAside"])), 0.3f)
        << "aside of the hider the wall stands solid";
    // Round the hider's middle (a few pixels either way, inside the disc that opens wholly): the
    // hider, not the wall that would cover it there.
    int shown = 0, all = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const nlohmann::json px{hider[0].get<int>() + dx, hider[1].get<int>() + dy};
            shown += difference(walled.at(px), wallColour) > 0.3f;
            ++all;
        }
    EXPECT_GT(shown, all * 9 / 10) << "the hider shows through the wall: " << shown << " of " << all;
}

}  // namespace
