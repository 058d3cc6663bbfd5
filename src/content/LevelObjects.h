#pragma once
// The level objects of a level scene, placed from its level file: pickups, teleport pads, swim
// zones, stains with the footprint pools, doors with their openers, walk-through zones, the
// confiner, spike traps, the parked vehicle with its wheel registry, swinging obstacles, the
// generated wall block, and the walls' random colour.
//
// Recipe (buildLevelScene, after the map and before the crowd comes to life):
//     auto walls = wallMaterial(level, wallColour);      // nullptr when nothing shares it
//     ... every wall renderer: if (walls) walls->use(renderer);
//     buildLevelObjects(engine, level, walls);
//
// Everything goes under one root "LevelObjects", in the order of the file's sections, each
// object through its prefab (content/LevelObjectPrefabs.h). The footprint pools hold
// footprintTrails x levelprefab::kMarksPerTrail marks per foot: a mark stays out for up to
// 8 s, so that many trails can run at once before a trail finds its pool empty (it then waits a
// frame, see FootPrintController.h).
//
// Limits: the generated block's character template is left empty: the game's steered characters
// belong to the gameplay scene and are placed by the match, never copied by the level.
#include <memory>

#include "content/LevelData.h"
#include "level/SharedMaterial.h"
#include "platform/core/Engine.h"

// The material the walls and the generated blocks share, so that the walls' random colour
// reaches them all; nullptr when the level has neither wall colours nor a generated block.
std::shared_ptr<SharedMaterial> wallMaterial(const LevelData& level, glm::vec4 stockColour);

void buildLevelObjects(qb::Engine& e, const LevelData& level, std::shared_ptr<SharedMaterial> walls);
