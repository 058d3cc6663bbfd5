#pragma once
// The small readers the level file's sections share: numbers with their bounds, places on the
// ground, areas, colours. Each one refuses a bad value through JsonNode::fail, so the message
// names the file, the line, the column and the value ("stains[1].colour[3]: ...").
//
// Recipe (inside a reader that catches ContentError, see LevelFile.cpp):
//     int seconds = level_reading::atLeast(node.field("seconds"), 1);
//     glm::vec2 p = level_reading::standing(node.field("position"), level);
//     LevelArea a = level_reading::area(node, level, "swim zone");
//
// Limits: `level` must already hold its ground, walls and obstacles.
#include <string>

#include <glm/glm.hpp>

#include "content/JsonReader.h"
#include "content/LevelData.h"

namespace level_reading {

// Every place and size of a level lies within this far of the world's origin: the navigation
// grid and the physics turn positions into cells and contacts, and far beyond any ground a
// level can have they would overflow.
inline constexpr float kWorldReach = 10000.0f;

// [x, z], each coordinate within kWorldReach of 0.
glm::vec2 point(const JsonNode& n);
// One side of a ground or an area: above 0 and at most kWorldReach.
float side(const JsonNode& n);
int atLeast(const JsonNode& n, int least);
float positive(const JsonNode& n);
float notNegative(const JsonNode& n);
// Three numbers, each above 0 and at most kWorldReach; `kind` names the thing in the message ("wall", "door").
glm::vec3 positiveSize(const JsonNode& n, const std::string& kind);
// A point where a character stands or walks to: on the ground and not inside a wall or obstacle.
glm::vec2 standing(const JsonNode& n, const LevelData& level);
// {"position": [x, z], "yaw": d} (yaw optional), standing.
LevelPlace place(const JsonNode& n, const LevelData& level);
// The "center" [x, z] and "size" [w, d] of an object (the caller allows its fields): sizes
// above 0, the whole area on the ground.
LevelArea area(const JsonNode& n, const LevelData& level, const std::string& kind);
// [r, g, b] or [r, g, b, a], each from 0 to 1; alpha 1 when left out.
glm::vec4 colour(const JsonNode& n);
// "-3.5" for messages.
std::string number(float v);

}  // namespace level_reading
