#pragma once
// What navigation sees of a level: its ground rectangle and every wall and obstacle as a solid
// box standing on the ground, the parked vehicle's body, and the whole area of the generated
// wall block as one box (its blocks are drawn anew every time the level loads).
//
// Recipe:
//     engine.service<qb::NavigationSystem>().build(navGeometry(level), &error);
//
// Limits: the ground lies at y = 0; boxes are never walkable on top (see NavGeometry.h). Doors
// and swinging obstacles move, so navigation does not see them: the crowd walks through them
// (doors open for anyone in their opener zone), only the steered character is stopped.
#include "content/LevelFile.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshBuild.h"

qb::NavGeometry navGeometry(const LevelData& level);

// The cells of the navigation grid laid over the level's ground, at the game's navigation
// settings; more than qb::navbuild::kMaxGridCells cannot be built.
long long navigationCells(const LevelData& level);
// The side of the largest square ground navigation can be built on, in world units.
float largestSquareGround();

// A wall or obstacle as navigation and physics see it: centred half its height above ground.
glm::vec3 boxCenter(const LevelBox& box);
