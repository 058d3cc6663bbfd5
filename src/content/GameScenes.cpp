/*
 * Registers the game's scenes with an engine: the loading scene, the play scene and one scene per
 * level. Tunables, sounds and skin textures go in first, then builders that hold shared copies of
 * the data. The overload taking a folder loads that data, logs what was wrong with it and
 * registers whatever did load.
 */
#include "content/GameScenes.h"

#include <memory>

#include "content/SkinTextures.h"
#include "content/SoundClips.h"
#include "platform/core/Log.h"

std::string levelSceneName(int n) { return "Level" + std::to_string(n); }

void registerGameScenes(qb::Engine& e, const LevelSet& levels, const DesignData& design) {
    useTunables(e, design.tunables);
    registerSoundClips(e);
    registerSkinTextures(e, design.skins);
    // The builders share one copy of the levels and the designer data, kept for as long as the
    // scenes are registered.
    auto set = std::make_shared<const LevelSet>(levels);
    auto data = std::make_shared<const DesignData>(design);
    auto& scenes = e.scenes();
    scenes.registerScene(kLoadingScene, [](qb::Engine& engine) { buildLoadingScene(engine); });
    scenes.registerScene(kGamePlayScene,
                         [set, data](qb::Engine& engine) { buildGamePlayScene(engine, *set, *data); });
    // Scene numbers start at 1 and indices at 0, so levels[0] becomes "Level1". Each builder keeps
    // its own i and a share of the set.
    for (std::size_t i = 0; i < set->levels.size(); ++i)
        scenes.registerScene(levelSceneName(static_cast<int>(i) + 1),
                             [set, i](qb::Engine& engine) { buildLevelScene(engine, set->levels[i]); });
}

void registerGameScenes(qb::Engine& e, const LevelSet& levels) { registerGameScenes(e, levels, builtInDesignData()); }

LevelSet registerGameScenes(qb::Engine& e, const std::filesystem::path& dataFolder) {
    const DesignLoad design = loadDesignData(dataFolder);
    for (const std::string& line : design.problems) e.service<qb::Log>().line(line);
    LevelSet levels = loadLevelSet(dataFolder / "levels");
    if (!levels.error.empty()) e.service<qb::Log>().line(levels.error);
    registerGameScenes(e, levels, design.data);
    return levels;
}
