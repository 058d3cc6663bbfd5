#pragma once
// The ground-plane outlines of what stands in a level: walls, zones, doors, the parked vehicle,
// a swinging obstacle's whole sweep and the generated wall block's area. The level reader checks
// them against each other; the level scene and navigation use the same sizes.
//
// Recipe:
//     const GroundRect door = doorRect(level.doors[0], level.doors[0].closed);
//     if (door.contains(level.player.position)) ...       // strictly inside
//     if (gridArea(*level.gridWalls).overlaps(boxRect(level.walls[2]))) ...
//     if (!area.within(level.groundMin(), level.groundMax())) ...
//
// Limits: outlines only (no heights); touching edges neither contain nor overlap.
#include <string>

#include <glm/glm.hpp>

#include "content/LevelData.h"

// A rectangle on the ground, turned about the up axis the way a level's boxes are.
struct GroundRect {
    glm::vec2 center{0.0f};   // world x, z
    glm::vec2 half{0.0f};     // half the extents along its own x and z (>= 0)
    float yaw = 0.0f;         // degrees about the up axis

    bool contains(glm::vec2 p) const;
    bool overlaps(const GroundRect& other) const;
    // Every corner lies within [lo, hi] (x and z).
    bool within(glm::vec2 lo, glm::vec2 hi) const;
    // The outline's extent along x and z: "x -5 to 5, z -3 to 3".
    std::string extent() const;
};

// Sizes of the objects the level prefabs build, as far as the checks need them.
inline constexpr float kTeleportPadSize = 1.6f;   // the pad's square trigger, world units
// How close to a character's start a trigger that acts on the character may lie (its reach plus
// a seeker's radius): nearer, the character would set it off as the level loads.
inline constexpr float kStartClearance = 1.6f;
// The player's seeker's width: two triggers nearer than this can both hold it at once.
inline constexpr float kSeekerWidth = 1.0f;
// The parked vehicle: its body and wheels, from its place (its own x is across, z along).
inline constexpr glm::vec3 kVehicleBody{2.0f, 1.1f, 3.6f};   // width, height, length
inline constexpr float kVehicleWheelRadius = 0.45f;
inline constexpr float kGridCell = 2.0f;                       // the generated blocks' size and step

GroundRect boxRect(const LevelBox& box);
GroundRect areaRect(const LevelArea& area);
GroundRect padRect(glm::vec2 pad);
GroundRect doorRect(const LevelDoor& door, glm::vec2 at);
GroundRect vehicleRect(const LevelPlace& place);
// Everything the obstacle passes over in its swing from -strength to +strength.
GroundRect swingSweep(const LevelSwing& swing);
// Where the generated blocks can stand: the union of every cell.
GroundRect gridArea(const LevelGrid& grid);
// "(x, z)" for messages.
std::string pointText(glm::vec2 p);
