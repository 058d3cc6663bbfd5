#pragma once
// The scene the render benchmark and its floor program draw: the first shipped level (with its
// theme), its crowd filled up to `agents` members spread over the ground, booted as the game
// boots and a Hide match started, so that the screen shows what a player sees (the HUD too).
//
// Recipe:
//   const LevelData level = benchscene::crowdedLevel(1, 500);
//   benchscene::boot(engine, level, home / "prefs.sqlite");   // services installed, level running
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "characters/AgentContainerController.h"
#include "content/LevelFile.h"
#include "content/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UI.h"

namespace benchscene {

inline LevelData crowdedLevel(int number, int agents) {
    LevelSet set = loadLevelSet(std::filesystem::path(QB_DATA_DIR) / "levels");
    if (!set.error.empty() || static_cast<int>(set.levels.size()) < number) {
        std::fprintf(stderr, "render_bench: the shipped levels cannot be read: %s\n", set.error.c_str());
        std::exit(1);
    }
    LevelData level = set.levels[static_cast<size_t>(number - 1)];
    const glm::vec2 lo = level.groundMin() + 1.5f, hi = level.groundMax() - 1.5f;
    auto clear = [&](glm::vec2 p) {
        for (const auto* list : {&level.walls, &level.obstacles})
            for (const LevelBox& b : *list) {
                const float c = std::cos(glm::radians(b.yaw)), s = std::sin(glm::radians(b.yaw));
                const glm::vec2 d = p - b.center;
                const glm::vec2 local(d.x * c - d.y * s, d.x * s + d.y * c);
                if (std::abs(local.x) < 0.5f * b.size.x + 0.7f && std::abs(local.y) < 0.5f * b.size.z + 0.7f) return false;
            }
        return true;
    };
    std::vector<LevelAgent> crowd;
    const int side = static_cast<int>(std::ceil(std::sqrt(agents * 1.6f)));
    for (int k = 0; static_cast<int>(crowd.size()) < agents && k < side * side * 4; ++k) {
        const int i = k % side, j = (k / side) % side;
        const float jitter = static_cast<float>(k / (side * side)) * 0.37f;
        const glm::vec2 p = lo + (hi - lo) * glm::vec2((i + 0.5f + jitter) / side, (j + 0.5f + jitter) / side);
        if (!clear(p)) continue;
        LevelAgent a = level.agents[crowd.size() % level.agents.size()];
        a.place.position = p;
        a.place.yaw = static_cast<float>((k * 137) % 360);
        crowd.push_back(a);
    }
    level.agents = crowd;
    return level;
}

// The level's scenes registered (the set must outlive the engine), the game booted and Hide pressed.
inline void boot(qb::Engine& e, LevelSet& set, const std::filesystem::path& prefsFile) {
    e.installService(std::make_unique<qb::PrefsStore>(prefsFile));
    registerGameScenes(e, set);
    e.scenes().load(kLoadingScene);
    for (int i = 0; i < 600 && !AgentContainerController::Instance; ++i) e.frame(1.0 / 60);
    for (int i = 0; i < 60; ++i) e.frame(1.0 / 60);
    for (qb::Button* b : e.findComponents<qb::Button>(true))
        if (b->control == "Hide") {
            b->press();
            break;
        }
    for (int i = 0; i < 120; ++i) e.frame(1.0 / 60);
}

}  // namespace benchscene
