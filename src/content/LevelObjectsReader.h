#pragma once
// Reading the level objects of a version-2 level file: pickups, teleport pads, swim zones,
// stains with their footprint pools, doors, walk-through zones, the confiner, spike traps, the
// parked vehicle, the dressing colours, swinging obstacles and the generated wall block.
//
// Recipe (LevelFile.cpp, once the map, the crowd and the starts are in `level`):
//     readLevelObjects(root, level);     // throws ContentError at the first bad entry
//
// Besides each entry's own fields it checks what would break a match: the confiner only with a
// big enemy; stains only with footprint pools and pools only with stains; triggers that act on
// characters clear of their starts; teleport pads apart; doors, the vehicle and the generated
// block covering no start, target or pickup; a swing or the block crossing no wall; the vehicle
// touching no zone (its wheels would set it off). data/levels/README.md lists the rules.
//
// Limits: it does not check that the objects can be reached; the shipped levels' tests do.
#include <initializer_list>
#include <string_view>

#include "content/JsonReader.h"
#include "content/LevelData.h"

// The top-level fields that only version 2 knows, in the order the README gives them.
inline constexpr std::string_view kLevelObjectFields[] = {
    "pickups", "teleports", "swimZones", "stains", "footprints", "doors", "walkThroughs", "confiner",
    "spikeTraps", "vehicle", "swingingObstacles", "gridWalls", "groundColours", "wallColours"};

void readLevelObjects(const JsonNode& root, LevelData& level);
