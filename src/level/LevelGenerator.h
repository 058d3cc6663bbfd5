#pragma once
// The grid generator: when it starts, builds a random grid of wall blocks and places the player's
// character in the first free cell.
//
// Cells lie every cellStep units (ObjectTuning::Generator's numbers; 2 as shipped): x = 0, 2,
// 4... up to width, and within each x, z = 0, 2, 4... up to height, centred by subtracting half
// the extents (the defaults give 6 x 6 cells at -5, -3, -1, 1, 3, 5). For each cell in that order
// one random value r in [0, 1] is drawn: r > wallChance makes a copy of `wall` at (x, wallHeight,
// z), a child of the generator; otherwise, while no character has been placed, a copy of
// `player` goes at (x, characterHeight, z) at the scene root, once. No rotation.
//
// Recipe: on an object of the level scene; set wall and player (object templates). A negative
// width or height builds nothing along that axis.
// Limits: the character stays in the generator's scene (it goes with the level); if every cell
// draws a wall there is no character. An empty template builds nothing for its cells.
#include "level/ObjectTemplate.h"
#include "platform/core/Component.h"

class LevelGenerator : public qb::Component {
public:
    int width = 10;               // world units: extent of the grid along x
    int height = 10;              // world units: extent of the grid along z
    ObjectTemplate wall;          // the wall block that is copied
    ObjectTemplate player;        // the character that is copied once
    bool playerSpawned = false;   // the character has been placed


    void onStart() override;

private:
    // A copy of `t` at world position `at`, no rotation: under the generator, or at the root.
    qb::GameObject* Copy(const ObjectTemplate& t, glm::vec3 at, bool underGenerator);
};
