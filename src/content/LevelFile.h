#pragma once
// Level files: data/levels/LevelN.json, one per level, read into LevelData.
//
// Recipe:
//     LevelSet set = loadLevelSet(dataDir / "levels");   // Level1.json, Level2.json, ... in turn
//     if (!set.error.empty()) log.line(set.error);        // the first broken file, one line
//     for (const LevelData& level : set.levels) ...       // levels[0] is level 1
//
//     LevelLoad one = parseLevel(text, "Level3.json");    // or loadLevelFile(path)
//     if (!one.level) std::cerr << one.error;             // "Level3.json, line 12, column 7: ..."
//
// The format is described in data/levels/README.md: version 1 (the map, the crowd, the starts)
// and version 2, which adds the level objects (pickups, pads, zones, doors, hazards, dressing);
// both are read. Positions are world x, z on the ground plane (y = 0); boxes stand on the
// ground; angles are degrees of yaw about the up axis.
//
// What is checked: valid JSON; the version; every field present with the right type; no unknown
// field; no field twice; version-2 fields only in version-2 files; at least one target point; a crowd of
// 1 to kMaxCrowd (10,000) agents;
// crowd members, target points and character starts on the ground and not inside a wall or
// obstacle; boxes and the ground of positive size; the four level numbers not negative
// (TotalTime and TotalCatches above 0); every position and size within 10,000 units of the
// origin, and a ground small enough for the navigation grid (see LevelGeometry.h); and the
// level objects' own rules (LevelObjectsReader.h). A file over 4 MB is refused before it is read,
// one holding a NUL byte as it is read; quoted input in a message is cut to a short excerpt.
// The first problem found is reported, as one line naming the file, the line and column, and
// the problem.
//
// Limits: nothing checks that a level can be won (how many agents a catch total needs, whether
// walls cut the ground in two); the shipped levels are held to that by their own tests. Reading
// never throws.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/LevelData.h"

// The largest crowd a level may hold: it loads in a few seconds, behind the loading bar, and
// walks. Larger crowds are refused by name.
inline constexpr std::size_t kMaxCrowd = 10000;

// One file read: the level, or the one line saying what is wrong and where.
struct LevelLoad {
    std::optional<LevelData> level;
    std::string error;
};

// Reads a level from its text; `fileName` is only used in the error message.
LevelLoad parseLevel(std::string_view text, const std::string& fileName);
// Reads a level file from disk (an unreadable file is an error naming it).
LevelLoad loadLevelFile(const std::filesystem::path& path);

// Every level of a folder: Level1.json, Level2.json, ... up to the first number without a file.
struct LevelSet {
    std::vector<LevelData> levels;   // levels[0] is level 1; L = levels.size()
    // "" when every file read; else the first problem: a broken file (the levels before it are
    // kept), no Level1.json at all, or a level file left out of the run by a gap in the numbers.
    std::string error;
};
LevelSet loadLevelSet(const std::filesystem::path& folder);

// The file name of level n: "Level" + n + ".json".
std::string levelFileName(int n);
