#pragma once
// How a level looks in its theme (the level file's "theme": park, beach or warehouse): the
// sky, the ground's texture, the walls' caps and plinths, the obstacles dressed as hedges,
// driftwood or crates, and the land around the arena out to the horizon (hedges, trees,
// benches and hills in the park; sand, sea, palms and parasols on the beach; the hall's walls,
// racks, barrels, pallets and cones in the warehouse).
//
// Recipe (inside the level scene's builder, after the ground, walls and obstacles):
//     const ThemeLook& look = themeLook(level.theme);
//     dressWall(wallObject, box.size, look);        // each wall and obstacle
//     dressLevel(engine, level);                     // sky and surroundings
//
// Everything here is looks only: LookParts and textures on existing objects, and new objects
// with no contact shapes, no behaviours and nothing navigation sees, all outside the arena.
// The surroundings are placed from a fixed seed of their own, never the game's random numbers.
//
// Limits: the surroundings are laid around the ground's rectangle; a level much larger than
// 60 x 60 gets the same ring, further out.
#include <glm/glm.hpp>

#include "content/LevelData.h"
#include "platform/core/Engine.h"

struct ThemeLook {
    glm::vec4 ground;            // the stock ground colour (a level's own colours replace it)
    const char* groundTexture;
    glm::vec4 land;              // the land beyond the arena
    glm::vec4 wall;              // the stock wall colour
    glm::vec4 obstacle;
    const char* obstacleTexture;
    glm::vec4 skyTop, skyHorizon;
};

const ThemeLook& themeLook(LevelTheme theme);

// Caps and plinths on a wall standing on its object's position.
void dressWall(qb::GameObject& wall, glm::vec3 size, const ThemeLook& look);
// An obstacle in the theme's material, with its trims.
void dressObstacle(qb::GameObject& obstacle, glm::vec3 size, LevelTheme theme);
// The sky and the surroundings of the level.
void dressLevel(qb::Engine& e, const LevelData& level);
