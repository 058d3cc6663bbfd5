#pragma once
// The designer's data beside the levels: the skin table (data/skins.json, SkinFile.h), the
// gameplay screens' layout (data/ui/gameplay.json, GamePlayLayout.h) and the cues' switches
// (data/cues.json, CueFile.h).
//
// Recipe (the app or the driver, with the levels; registerGameScenes does it):
//     DesignLoad design = loadDesignData(dataFolder);
//     if (!design.data) log.line(design.error);          // one line: file, line, column, problem
//     buildGamePlayScene(engine, levels, *design.data);
//
//     const SkinTable& skins = SkinCatalog();             // the built-in data folder's (tests, tools)
//
// Each file is read from the data folder given when it holds one, else from the built-in data
// folder (qb::shippedDataFolder()), so a folder of levels alone plays with the game's own skins and screens.
//
// Limits: the first broken file is reported and nothing is read after it. The built-in data
// is read once per program; a broken built-in file makes its accessors throw
// std::runtime_error with the file's error line.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/CueFile.h"
#include "content/GamePlayLayout.h"
#include "economy/SkinCatalog.h"

struct DesignData {
    SkinTable skins;
    GamePlayLayout layout;
    CueSettings cues;
};

struct DesignLoad {
    std::optional<DesignData> data;
    std::string error;   // "" when both files read
};

// The authored data folder built into the program.
std::filesystem::path builtInDataFolder();
// `dataFolder` / `name` when it is there, else the built-in folder's.
std::filesystem::path designFile(const std::filesystem::path& dataFolder, const std::string& name);

DesignLoad loadDesignData(const std::filesystem::path& dataFolder);

// The built-in data folder's.
const DesignData& builtInDesignData();
const SkinTable& SkinCatalog();
std::vector<std::string> SkinTextureNames();
