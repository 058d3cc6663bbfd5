/*
 * Ties scene names to builder callbacks that share one constant copy of the levels; the folder
 * overload reads the levels first, then hands over to the other.
 */
#include "content/Scenes.h"

#include <memory>

#include "content/SkinTextures.h"
#include "content/SoundClips.h"
#include "platform/services/Log.h"

std::string levelSceneName(int n) { return "Level" + std::to_string(n); }

void registerGameScenes(qb::Engine& e, const LevelSet& levels) {
    registerSoundClips(e);
    registerSkinTextures(e);
    // The builders share one copy of the levels, kept for as long as the scenes are registered.
    auto set = std::make_shared<const LevelSet>(levels);
    auto& scenes = e.scenes();
    scenes.registerScene(kLoadingScene, [](qb::Engine& engine) { buildLoadingScene(engine); });
    // Capturing `set` by value keeps the levels alive after this function returns, when the
    // caller's own may be gone.
    scenes.registerScene(kGamePlayScene, [set](qb::Engine& engine) { buildGamePlayScene(engine, *set); });
    // Three levels give Level1 to Level3; an empty set adds no level scene.
    for (std::size_t i = 0; i < set->levels.size(); ++i)
        scenes.registerScene(levelSceneName(static_cast<int>(i) + 1),
                             [set, i](qb::Engine& engine) { buildLevelScene(engine, set->levels[i]); });
}

LevelSet registerGameScenes(qb::Engine& e, const std::filesystem::path& dataFolder) {
    LevelSet levels = loadLevelSet(dataFolder / "levels");
    // An error doesn't stop registration: the levels that were read still get scenes.
    if (!levels.error.empty()) e.service<qb::Log>().line(levels.error);
    registerGameScenes(e, levels);
    return levels;
}
