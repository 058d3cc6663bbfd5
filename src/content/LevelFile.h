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
// The format (version 1) is described in data/levels/README.md. Positions are world x, z on the
// ground plane (y = 0); boxes stand on the ground; angles are degrees of yaw about the up axis.
//
// What is checked: valid JSON; the version; every field present with the right type; no unknown
// field; no field twice; at least one target point; crowd members, target points and character
// starts on the ground and not inside a wall or obstacle; boxes and the ground of positive size;
// the four level numbers not negative (TotalTime and TotalCatches above 0). The first problem
// found is reported, as one line naming the file, the line and column, and the problem.
//
// Limits: nothing checks that a level can be won (how many agents a catch total needs, whether
// walls cut the ground in two); the shipped levels are held to that by their own tests. Reading
// never throws.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "match/LevelProperties.h"

// A wall or obstacle: a box standing on the ground.
struct LevelBox {
    glm::vec2 center{0.0f};   // world x, z of the box's middle
    glm::vec3 size{1.0f};     // world units along its own x (width), y (height), z (depth); each > 0
    float yaw = 0.0f;         // degrees about the up axis
};

// Where a character stands when its scene is built.
struct LevelPlace {
    glm::vec2 position{0.0f};   // world x, z
    float yaw = 0.0f;           // degrees about the up axis; 0 faces +z
};

// A member of the crowd.
struct LevelAgent {
    LevelPlace place;
    float speed = 0.0f;   // world units per second: its wandering speed (navigation agent speed)
};

// Wandering speed of an agent whose file gives none.
inline constexpr float kDefaultAgentSpeed = 2.5f;
// The only format version this game reads.
inline constexpr int kLevelFormatVersion = 1;

struct LevelData {
    int version = kLevelFormatVersion;
    LevelProperties properties;
    glm::vec2 groundCenter{0.0f};   // world x, z
    glm::vec2 groundSize{0.0f};     // world units along x and z; each > 0
    std::vector<LevelBox> walls;
    std::vector<LevelBox> obstacles;
    std::vector<LevelAgent> agents;     // the crowd, in sibling order
    std::vector<glm::vec2> targets;     // the target points, in sibling order; at least one
    std::optional<LevelPlace> bigEnemy;
    LevelPlace player;       // the player's seeker
    LevelPlace autoPlayer;   // the AI seeker

    glm::vec2 groundMin() const { return groundCenter - groundSize * 0.5f; }
    glm::vec2 groundMax() const { return groundCenter + groundSize * 0.5f; }
};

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
