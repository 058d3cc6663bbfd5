// A level scene "Level" + N, built from its level file: the map, the crowd and its target points,
// the big enemy where there is one, the level objects, and the level's walkable mesh.
#include <memory>
#include <string>

#include "characters/AgentContainerController.h"
#include "content/LevelGeometry.h"
#include "content/LevelObjects.h"
#include "content/Prefabs.h"
#include "content/Scenes.h"
#include "content/SeekerStarts.h"
#include "level/LevelObjectPrefabs.h"
#include "platform/components/Collider.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/NavigationSystem.h"
#include "platform/services/Log.h"

namespace {

constexpr glm::vec4 kGrass{0.42f, 0.7f, 0.35f, 1.0f};
constexpr glm::vec4 kMeadow{0.33f, 0.58f, 0.3f, 1.0f};   // the land beyond the level's fence
constexpr glm::vec4 kWall{0.93f, 0.9f, 0.84f, 1.0f};
constexpr glm::vec4 kObstacle{0.72f, 0.5f, 0.3f, 1.0f};

// A static box: it blocks the character movers and is drawn as part of the level.
void staticBox(qb::GameObject& o, glm::vec3 size, glm::vec3 offset, glm::vec4 colour) {
    auto& c = o.add<qb::Collider>();
    c.kind = qb::ColliderShape::Box;
    c.size = size;
    c.center = offset;
    c.isStatic = true;
    auto& m = o.add<qb::MeshRenderer>();
    m.shape = qb::MeshShape::Box;
    m.size = size;
    m.offset = offset;
    m.isStatic = true;
    m.material().setColor("_Color", colour);
}

// `shared`: the material the boxes draw with when their colour is drawn at random (walls).
void boxes(qb::Engine& e, const char* group, const char* each, const std::vector<LevelBox>& list, glm::vec4 colour,
           SharedMaterial* shared = nullptr) {
    qb::GameObject& root = e.createObject(group);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const LevelBox& box = list[i];
        qb::GameObject& o = e.createObject(std::string(each) + " " + std::to_string(i), &root);
        o.transform().setPosition({box.center.x, 0.0f, box.center.y});
        o.transform().setLocalEulerAngles({0.0f, box.yaw, 0.0f});
        staticBox(o, box.size, {0.0f, box.size.y * 0.5f, 0.0f}, colour);
        if (shared) shared->use(*o.get<qb::MeshRenderer>());
    }
}

}  // namespace

void buildLevelScene(qb::Engine& e, const LevelData& level) {
    // The walkable mesh first: the agents below join the crowd on it as they come to life.
    std::string error;
    // Room in the crowd for the level's agents and its big enemy.
    const int walkers = static_cast<int>(level.agents.size()) + (level.bigEnemy ? 1 : 0);
    if (!e.service<qb::NavigationSystem>().build(navGeometry(level), &error, walkers))
        e.service<qb::Log>().line("Level: the walkable mesh could not be built: " + error);

    qb::GameObject& ground = e.createObject("Ground");
    ground.transform().setPosition({level.groundCenter.x, 0.0f, level.groundCenter.y});
    // A slab whose top is the ground plane (y = 0); the mesh is a thin skin of it.
    staticBox(ground, {level.groundSize.x, 1.0f, level.groundSize.y}, {0.0f, -0.5f, 0.0f}, kGrass);
    auto* skin = ground.get<qb::MeshRenderer>();
    skin->size.y = 0.2f;
    skin->offset.y = -0.1f;
    skin->castsShadow = false;
    if (!level.groundColours.empty()) levelprefab::groundColours(ground, level.groundColours);

    // The follow camera looks in from behind the fence: a wide meadow under the level keeps the
    // edge of the screen from showing empty sky. Only a picture: no collider, no navigation.
    qb::GameObject& meadow = e.createObject("Meadow");
    meadow.transform().setPosition({level.groundCenter.x, -0.05f, level.groundCenter.y});
    auto& land = meadow.add<qb::MeshRenderer>();
    land.shape = qb::MeshShape::Box;
    land.size = {level.groundSize.x + 120.0f, 0.05f, level.groundSize.y + 120.0f};
    land.isStatic = true;
    land.castsShadow = false;
    land.material().setColor("_Color", kMeadow);

    const std::shared_ptr<SharedMaterial> walls = wallMaterial(level, kWall);
    boxes(e, "Walls", "Wall", level.walls, kWall, walls.get());
    boxes(e, "Obstacles", "Obstacle", level.obstacles, kObstacle);
    buildLevelObjects(e, level, walls);

    // The target points stand beside the crowd, not in it: every direct child of the crowd
    // container is taken for an agent.
    qb::GameObject& targets = e.createObject("Targets");
    for (std::size_t i = 0; i < level.targets.size(); ++i)
        e.createObject("Target " + std::to_string(i), &targets)
            .transform()
            .setPosition({level.targets[i].x, 0.0f, level.targets[i].y});

    qb::GameObject& crowd = e.createObject("Crowd");
    crowd.add<AgentContainerController>().Targets = &targets;
    for (std::size_t i = 0; i < level.agents.size(); ++i) {
        const LevelAgent& a = level.agents[i];
        qb::GameObject& agent = prefab::agent(e, crowd, static_cast<int>(i), a.speed);
        agent.name = "Agent " + std::to_string(i);
        placeAt(agent, a.place);
    }

    if (level.bigEnemy) placeAt(prefab::bigEnemy(e, nullptr), *level.bigEnemy);

    moveSeekersTo(level);
}
