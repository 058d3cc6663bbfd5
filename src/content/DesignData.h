#pragma once
// The designer's data beside the levels: the skin table (data/skins.json, SkinFile.h), the
// gameplay screens' layout (data/ui/gameplay.json, GamePlayLayout.h), the cues' switches
// (data/cues.json, CueFile.h) and the game's tunable numbers (data/tunables.json,
// TunablesFile.h).
//
// Recipe (the app or the driver, with the levels; registerGameScenes does it):
//     DesignLoad design = loadDesignData(dataFolder);
//     for (const std::string& line : design.problems) log.line(line);   // file, line, column, problem
//     buildGamePlayScene(engine, levels, design.data);
//     useTunables(engine, design.data.tunables);            // registerGameScenes does it too
//
//     const SkinTable& skins = SkinCatalog();             // the built-in data folder's (tests, tools)
//
// Each file is read from the data folder given when it holds one, else from the shipped data
// folder (qb::shippedDataFolder()), else from the copy built into the program
// (BuiltInDesign.h), so a folder of levels alone plays with the game's own skins and screens.
//
// Limits: a refused file is one line naming its file, line, column and problem, and the
// built-in copy is played in its place: the game is never left without its skins or screens.
// The shipped data is read once per program.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/CueFile.h"
#include "content/GamePlayLayout.h"
#include "content/TunablesFile.h"
#include "economy/SkinCatalog.h"

struct DesignData {
    SkinTable skins;
    GamePlayLayout layout;
    CueSettings cues;
    Tunables tunables;
};

struct DesignLoad {
    DesignData data;
    std::vector<std::string> problems;   // one line per refused file; none when all read
};

// The authored data folder built into the program.
std::filesystem::path builtInDataFolder();
// `dataFolder` / `name` when it is there, else the built-in folder's.
std::filesystem::path designFile(const std::filesystem::path& dataFolder, const std::string& name);

DesignLoad loadDesignData(const std::filesystem::path& dataFolder);

// Installs each group of the tunable numbers as its layer's service of `e` (CharacterTuning,
// CameraTuning, ObjectTuning, ScreenTuning; a group installed before is replaced).
void useTunables(qb::Engine& e, const Tunables& t);

// The built-in data folder's.
const DesignData& builtInDesignData();
const SkinTable& SkinCatalog();
std::vector<std::string> SkinTextureNames();
