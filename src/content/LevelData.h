#pragma once
// What a level file holds, once read: the map, the crowd, the characters' starts, and (from
// format version 2) the level objects: pickups, teleport pads, zones, doors, hazards, the
// confiner, the dressing and the generated wall block.
//
// Recipe: read with parseLevel / loadLevelFile / loadLevelSet (LevelFile.h); build with
// buildLevelScene (GameScenes.h). Everything here has been checked by the reader: sizes above 0,
// places on the ground, colours within 0..1, the confiner only with a big enemy, stains only
// with footprint pools (see data/levels/README.md for the rules).
//
// Units: world units (about a metre), seconds, degrees. Positions are world x, z on the ground
// plane (y = 0); a yaw of 0 faces +z, 90 faces +x.
//
// Limits: plain data; it knows nothing of scenes or behaviours.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/DetectionShape.h"

#include "match/LevelProperties.h"

// A wall or obstacle: a box standing on the ground.
struct LevelBox {
    glm::vec2 center{0.0f};   // world x, z of the box's middle
    glm::vec3 size{1.0f};     // world units along its own x (width), y (height), z (depth); each > 0
    float yaw = 0.0f;         // degrees about the up axis
};

// Where a character (or a parked vehicle) stands when its scene is built.
struct LevelPlace {
    glm::vec2 position{0.0f};   // world x, z
    float yaw = 0.0f;           // degrees about the up axis; 0 faces +z
};

// A member of the crowd.
struct LevelAgent {
    LevelPlace place;
    float speed = 0.0f;   // world units per second: its wandering speed (navigation agent speed)
};

// A zone on the ground: a trigger volume from the ground up, its sides along x and z.
struct LevelArea {
    glm::vec2 center{0.0f};   // world x, z
    glm::vec2 size{1.0f};     // world units along x and z; each > 0
};

enum class PickupKind { Gold, Time, Speed };

// A pickup the steered character takes by walking into it.
struct LevelPickup {
    PickupKind kind = PickupKind::Gold;
    glm::vec2 position{0.0f};   // world x, z of the ground point under it
    int seconds = 5;            // time pickups only: seconds added to the countdown (>= 1)
};

// Two teleport pads that send to each other.
struct LevelTeleport {
    glm::vec2 first{0.0f};    // world x, z
    glm::vec2 second{0.0f};
};

// A stain zone and the colour of the footprints of whoever walks out of it.
struct LevelStain {
    LevelArea area;
    glm::vec4 colour{1.0f};   // RGBA, each 0..1
};

// A sliding door and the zone that opens it while anything stands in it.
struct LevelDoor {
    glm::vec2 closed{0.0f};                 // world x, z of the ground point under the closed door
    glm::vec2 open{0.0f};                   // ... under the open door
    glm::vec3 size{3.0f, 2.5f, 0.3f};       // width, height, depth; each > 0
    float yaw = 0.0f;                       // degrees about the up axis (it slides, never turns)
    LevelArea opener;
};

// A walk-through zone and the marker that flashes when something walks into it.
struct LevelWalkThrough {
    LevelArea area;
    glm::vec2 marker{0.0f};   // world x, z of the marker ring; the area's centre unless given
};

// A box that swings along x, centred on world x = 0, on the line z = `z`.
struct LevelSwing {
    float z = 0.0f;                      // world z of its line
    glm::vec3 size{2.0f, 1.2f, 1.0f};    // width, height, depth; each > 0
    float speed = 0.2f;                  // radians per second of the swing (> 0)
    float strength = 9.0f;               // world units either side of x = 0 (>= 0)
};

// The grid of random wall blocks, centred on the world's origin: cells every 2 units, from
// -width/2 along x and -height/2 along z; each cell is a 2-unit block or free.
struct LevelGrid {
    int width = 10;    // world units along x (>= 0)
    int height = 10;   // world units along z (>= 0)
};

// Wandering speed of an agent whose file gives none.
inline constexpr float kDefaultAgentSpeed = 2.5f;
// Seconds a time pickup adds when its file gives none.
inline constexpr int kDefaultPickupSeconds = 5;
// The format versions this game reads; the newest is written by hand in new levels.
inline constexpr int kOldestLevelFormatVersion = 1;
inline constexpr int kLevelFormatVersion = 2;

// The look a level is dressed in: ground, walls, props and the land around it (looks only).
enum class LevelTheme { Park, Beach, Warehouse };

// The longest idea line a level may give: it fits one line of the HUD on a phone's screen.
inline constexpr std::size_t kMaxLevelIdea = 36;

struct LevelData {
    int version = kLevelFormatVersion;
    LevelTheme theme = LevelTheme::Park;   // "theme" in the file; any version may give it
    std::string idea;                      // "idea": the level's way to play in one line; may be empty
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
    // What the seekers catch on this level; none: as the seekers are built (content/Prefabs.h).
    std::optional<DetectionShape> aiSeekerDetection;
    std::optional<DetectionShape> bigEnemyDetection;

    // --- version 2: the level objects (all empty in a version 1 file) ---
    std::vector<LevelPickup> pickups;
    std::vector<LevelTeleport> teleports;
    std::vector<LevelArea> swimZones;
    std::vector<LevelStain> stains;
    std::vector<LevelDoor> doors;
    std::vector<LevelWalkThrough> walkThroughs;
    std::optional<glm::vec2> confiner;     // world x, z; only in a level with a big enemy
    std::vector<LevelArea> spikeTraps;
    std::optional<LevelPlace> vehicle;     // a parked vehicle; it brings its wheel registry
    int footprintTrails = 0;               // trails that can run at once (>= 1 with stains, else 0)
    std::vector<glm::vec4> groundColours;  // RGBA 0..1; empty: the stock grass
    std::vector<glm::vec4> wallColours;    // RGBA 0..1; empty: the stock wall colour
    std::vector<LevelSwing> swingingObstacles;
    std::optional<LevelGrid> gridWalls;

    glm::vec2 groundMin() const { return groundCenter - groundSize * 0.5f; }
    glm::vec2 groundMax() const { return groundCenter + groundSize * 0.5f; }
};
