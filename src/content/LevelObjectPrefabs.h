#pragma once
// The level objects, built as object trees ready to place from a level's scene builder.
//
// Recipe (inside the level scene's builder, so the objects come to life with the scene):
//     qb::GameObject& objects = engine.createObject("LevelObjects");
//     levelprefab::goldPickup(engine, &objects, {3, 0, 4});
//     auto pads = levelprefab::teleportPads(engine, &objects, {-6, 0, 0}, {6, 0, 0});
//     levelprefab::footPrintPools(engine, &objects, 4 * levelprefab::kMarksPerTrail);  // levels with stains
//     levelprefab::stainZone(engine, &objects, {0, 0, 5}, {3, 3}, {0.5f, 0.2f, 0.7f, 1});
//     // each character's footprints place (parts::footPrints, characters/Roles.h):
//     pc.footPrintController = &levelprefab::footPrintEmitter(engine, *parts::footPrints(character));
//
// Places are world positions on the ground (y = 0 is the ground); sizes are world units. The
// zones' trigger volumes reach from the ground to 1 unit up (the characters' capsules stand in
// them) and are static: they never see walls, doors or other static shapes, only characters and
// wheels. Solid things (doors, swinging obstacles, wall blocks) carry static contact shapes that
// block the character movers.
//
// Limits: navigation does not know about doors, swinging obstacles or generated walls (the crowd
// and the seekers walk as if they were not there). The confiner needs a big enemy in its level;
// a level with stain zones needs the footprint pools and emitters on its characters.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "level/ObjectTemplate.h"
#include "level/SharedMaterial.h"
#include "platform/core/Engine.h"

class FootPrintController;
class GroundColors;

namespace levelprefab {

// Pickups float this high above their ground point; the trigger sphere has this radius.
inline constexpr float kPickupHeight = 0.8f;
inline constexpr float kPickupReach = 0.6f;
// Marks per foot for one 2 s trail of the fastest character: 9 units/s (a seeker's speed burst)
// x 2 s / 0.6 spacing / 2 feet = 15. A mark stays busy up to 8 s, so size the pools as this
// times the trails that can be alive at once (several characters, repeated stains).
inline constexpr int kMarksPerTrail = 16;

// Pickups: Gold (coin), Timer (clock, `additionalTime` seconds) and SpeedBolt (bolt), each with
// its trigger sphere, mesh and burst.
qb::GameObject& goldPickup(qb::Engine& e, qb::GameObject* parent, glm::vec3 at);
qb::GameObject& timePickup(qb::Engine& e, qb::GameObject* parent, glm::vec3 at, int additionalTime = 5);
qb::GameObject& speedPickup(qb::Engine& e, qb::GameObject* parent, glm::vec3 at);

// Two teleport pads that send to each other.
struct PadPair {
    qb::GameObject* first = nullptr;
    qb::GameObject* second = nullptr;
};
PadPair teleportPads(qb::Engine& e, qb::GameObject* parent, glm::vec3 first, glm::vec3 second);

// A pool of water (Pool) of `size` (x, z) centred on `center`.
qb::GameObject& swimZone(qb::Engine& e, qb::GameObject* parent, glm::vec3 center, glm::vec2 size);
// A flat stain (StainController) of `size` (x, z) in `colour` (RGBA 0..1).
qb::GameObject& stainZone(qb::Engine& e, qb::GameObject* parent, glm::vec3 center, glm::vec2 size,
                          glm::vec4 colour);

// A sliding door with its opener zone (OpenerController). The door, a solid box of `doorSize`
// standing on the ground, starts at `closed` and slides to `open` while anything stands in the
// zone of `zoneSize` (x, z) centred on `zoneCenter`.
struct DoorPlan {
    glm::vec3 closed{0.0f};        // ground point under the closed door
    glm::vec3 open{0.0f};          // ground point under the open door
    glm::vec3 doorSize{3.0f, 2.5f, 0.3f};
    float yaw = 0.0f;              // degrees: the door and its frame are turned by it
    glm::vec3 zoneCenter{0.0f};
    glm::vec2 zoneSize{4.0f, 4.0f};
};
qb::GameObject& door(qb::Engine& e, qb::GameObject* parent, const DoorPlan& plan);

// A walk-through zone (WalkthroughController) of `size` (x, z) with its marker, a glowing ring
// that is off until it flashes.
qb::GameObject& walkThroughZone(qb::Engine& e, qb::GameObject* parent, glm::vec3 center, glm::vec2 size);

// The confiner (Confiner): a spinning switch that traps the level's big enemy.
qb::GameObject& confiner(qb::Engine& e, qb::GameObject* parent, glm::vec3 at);

// A spike trap (TyreBurstController) of `size` (x, z): the board (child "Spikes") tilts, the
// root's trigger is the spikes' contact.
qb::GameObject& spikeTrap(qb::Engine& e, qb::GameObject* parent, glm::vec3 at, glm::vec2 size);
// The wheel registry (WheelsDetector) of a vehicle: its four wheels are the colliders on the
// descendants of `vehicle` named "FL", "BL", "FR", "BR" (absent ones stay unset).
qb::GameObject& wheelsDetector(qb::Engine& e, qb::GameObject* parent, qb::GameObject& vehicle);

// The footprint pools (FootPrintPoolManager) with `marksPerFoot` inactive marks under each of
// "LeftFootPool" and "RightFootPool", tagged "LeftFootPrint" / "RightFootPrint".
qb::GameObject& footPrintPools(qb::Engine& e, qb::GameObject* parent, int marksPerFoot);
// A footprint emitter on `place` (an object that moves with a character, at its feet), with the
// two foot anchors as new children "LeftPos" and "RightPos". Returns the emitter for the
// character's footPrintController.
FootPrintController& footPrintEmitter(qb::Engine& e, qb::GameObject& place, float markingDistance = 0.6f);

// A swinging obstacle (ObstacleAnimation): a solid box of `size` standing at `at`; its x swings
// about world x = 0 (see ObstacleAnimation.h).
qb::GameObject& swingingObstacle(qb::Engine& e, qb::GameObject* parent, glm::vec3 at, glm::vec3 size,
                                 float speed = 0.2f, float strength = 9.0f);

// The template of a generated wall block: a solid 2 x 2 x 2 box centred on its position, drawn
// with `material` (nullptr: its own grey material).
ObjectTemplate wallBlock(std::shared_ptr<SharedMaterial> material);
// The grid generator (LevelGenerator) at `at`, with its templates.
qb::GameObject& gridGenerator(qb::Engine& e, qb::GameObject* parent, glm::vec3 at, int width, int height,
                              ObjectTemplate wall, ObjectTemplate player);

// The walls' random colour (MaterialChanger) over `material`.
qb::GameObject& wallColours(qb::Engine& e, qb::GameObject* parent, std::shared_ptr<SharedMaterial> material,
                            std::vector<glm::vec4> colours);
// The ground's random colour (GroundColors) on `ground`, which carries the ground's renderer.
// Call it before the ground comes to life (in the scene's builder): the colour is drawn then.
GroundColors& groundColours(qb::GameObject& ground, std::vector<glm::vec4> colours);

}  // namespace levelprefab
