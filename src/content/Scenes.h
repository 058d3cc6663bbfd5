#pragma once
// The game's scenes: the boot scene "Loading", the gameplay scene "GamePlay" and one level scene
// "Level" + N per level file.
//
// Recipe (the app or the driver, once, before the first load):
//     LevelSet levels = registerGameScenes(engine, dataFolder);   // reads dataFolder/levels,
//     engine.scenes().load("Loading");                           // skins.json, ui/gameplay.json
// A broken level file is written to the platform log as one line; the levels before it are
// played (none at all leaves "GamePlay" waiting for a level that does not exist). A broken skin
// table or layout (DesignData.h) is written there as one line too, and the built-in one is
// played in its place.
//
// What each scene holds:
//   "Loading"   the persistent services (SceneController, Sounds with its seventeen sources,
//               Vibrations, MaxMediationController, AppOpenAdLauncher,
//               MobileNotificationManager), the title, its loading screen and bar, and
//               LoadingController, which moves on to "GamePlay" at once.
//   "GamePlay"  the match controllers and screens (HUD, results, the shop and the settings
//               panel, GamePlayPanels.h), the wallets, the SkinController, the camera, the light,
//               the player's seeker, the controlled agent and the AI seeker (both inactive), the
//               confetti, the level skip and this scene's loading screen and bar.
//   "LevelN"    ground, walls and obstacles (static), the crowd container with its agents, the
//               target points, the big enemy where there is one, the level objects
//               (LevelObjects.h); building it builds the level's walkable mesh and puts the
//               gameplay scene's seekers (and the camera with them) on the level's starts.
//
// Limits: the scenes are built from the level data given at registration; later file changes
// are not seen.
#include <filesystem>

#include "content/DesignData.h"
#include "content/LevelFile.h"
#include "platform/core/Engine.h"

inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kGamePlayScene = "GamePlay";
std::string levelSceneName(int n);   // "Level" + n

// Registers all scenes for these levels (levels[0] is Level1) and this designer data, the sound
// clips and the skin textures; without the data, the built-in data folder's.
void registerGameScenes(qb::Engine& e, const LevelSet& levels, const DesignData& design);
void registerGameScenes(qb::Engine& e, const LevelSet& levels);
// Reads `dataFolder` (its levels, skin table and layout), logs its error (if any) and registers
// the scenes.
LevelSet registerGameScenes(qb::Engine& e, const std::filesystem::path& dataFolder);

// The builders, for tests that build one scene on its own.
void buildLoadingScene(qb::Engine& e);
void buildGamePlayScene(qb::Engine& e, const LevelSet& levels, const DesignData& design);
void buildGamePlayScene(qb::Engine& e, const LevelSet& levels);   // with the built-in designer data
void buildLevelScene(qb::Engine& e, const LevelData& level);
