/*
 * Turns the object sections of loaded level data into game objects under one root, mostly by
 * mapping ground positions to world space and calling prefab builders. wallMaterial has to run
 * first, because its result is passed into buildLevelObjects, where the generated blocks and the
 * random wall colour both work on that one shared material. Sections that are empty or unset add
 * nothing to the root.
 */
#include "content/LevelObjects.h"

#include "content/Vehicle.h"
#include "content/LevelObjectPrefabs.h"
#include "level/WalkthroughController.h"

namespace {

// Level places are (x, z) pairs, so p.y is world z: (3, 4) becomes (3, 0, 4).
glm::vec3 ground(glm::vec2 p) { return {p.x, 0.0f, p.y}; }

void pickups(qb::Engine& e, qb::GameObject& root, const LevelData& level) {
    for (const LevelPickup& p : level.pickups) {
        // Only Time reads `seconds`. There is no default, so a new kind places nothing until it
        // gets a case here.
        switch (p.kind) {
            case PickupKind::Gold: levelprefab::goldPickup(e, &root, ground(p.position)); break;
            case PickupKind::Time: levelprefab::timePickup(e, &root, ground(p.position), p.seconds); break;
            case PickupKind::Speed: levelprefab::speedPickup(e, &root, ground(p.position)); break;
        }
    }
}

void doors(qb::Engine& e, qb::GameObject& root, const LevelData& level) {
    for (const LevelDoor& d : level.doors) {
        // Every field of the plan is set below, so DoorPlan's default sizes never apply to a
        // level's door.
        levelprefab::DoorPlan plan;
        plan.closed = ground(d.closed);
        plan.open = ground(d.open);
        plan.doorSize = d.size;
        plan.zoneCenter = ground(d.opener.center);
        plan.zoneSize = d.opener.size;
        plan.yaw = d.yaw;
        levelprefab::door(e, &root, plan);
    }
}

void walkThroughs(qb::Engine& e, qb::GameObject& root, const LevelData& level) {
    for (const LevelWalkThrough& w : level.walkThroughs) {
        qb::GameObject& zone = levelprefab::walkThroughZone(e, &root, ground(w.area.center), w.area.size);
        if (qb::GameObject* marker = zone.get<WalkthroughController>()->Blinker.get()) {
            // The level gives the marker only x and z; its height stays as the prefab set it.
            const glm::vec3 at = marker->transform().position();
            marker->transform().setPosition({w.marker.x, at.y, w.marker.y});
        }
    }
}

}  // namespace

// A generated block alone is enough to need the material: it then matches the walls' stock colour
// even without random colours.
std::shared_ptr<SharedMaterial> wallMaterial(const LevelData& level, glm::vec4 stockColour) {
    if (level.wallColours.empty() && !level.gridWalls) return nullptr;
    qb::Material m;
    m.setColor("_Color", stockColour);
    return std::make_shared<SharedMaterial>(m);
}

void buildLevelObjects(qb::Engine& e, const LevelData& level, std::shared_ptr<SharedMaterial> walls) {
    qb::GameObject& root = e.createObject("LevelObjects");
    pickups(e, root, level);
    for (const LevelTeleport& t : level.teleports) levelprefab::teleportPads(e, &root, ground(t.first), ground(t.second));
    if (level.confiner) levelprefab::confiner(e, &root, ground(*level.confiner));
    for (const LevelArea& a : level.swimZones) levelprefab::swimZone(e, &root, ground(a.center), a.size);
    for (const LevelStain& s : level.stains) levelprefab::stainZone(e, &root, ground(s.area.center), s.area.size, s.colour);
    // For example, 3 trails give 3 x 16 = 48 marks per foot.
    if (level.footprintTrails > 0)
        levelprefab::footPrintPools(e, &root, level.footprintTrails * levelprefab::kMarksPerTrail);
    for (const LevelArea& a : level.spikeTraps) levelprefab::spikeTrap(e, &root, ground(a.center), a.size);
    walkThroughs(e, root, level);
    doors(e, root, level);
    if (level.vehicle) parkedVehicle(e, &root, *level.vehicle);
    // Swings move about world x = 0, so the level supplies only z.
    for (const LevelSwing& s : level.swingingObstacles)
        levelprefab::swingingObstacle(e, &root, {0.0f, 0.0f, s.z}, s.size, s.speed, s.strength);
    if (level.gridWalls)
        levelprefab::gridGenerator(e, &root, {0.0f, 0.0f, 0.0f}, level.gridWalls->width, level.gridWalls->height,
                                   levelprefab::wallBlock(walls), {});
    // Without a shared material there is nothing to recolour, so a null `walls` skips this.
    if (!level.wallColours.empty() && walls) levelprefab::wallColours(e, &root, walls, level.wallColours);
}
