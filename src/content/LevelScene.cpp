// A level scene "Level" + N, built from its level file: the map, the crowd and its target points,
// the big enemy where there is one, the level objects, and the level's walkable mesh.
#include <memory>
#include <string>

#include "characters/AgentContainerController.h"
#include "content/CrowdBuild.h"
#include "content/LevelGeometry.h"
#include "content/LevelIdeaLine.h"
#include "content/LevelLook.h"
#include "content/LevelObjects.h"
#include "content/Prefabs.h"
#include "content/GameScenes.h"
#include "content/SeekerStarts.h"
#include "content/LevelObjectPrefabs.h"
#include "platform/components/Collider.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/NavigationSystem.h"
#include "platform/core/Log.h"

namespace {


// A static box: it blocks the character movers and is drawn as part of the level.
void staticBox(qb::GameObject& o, glm::vec3 size, glm::vec3 offset, glm::vec4 colour) {
    auto& c = o.add<qb::Collider>();
    c.kind = qb::ShapeKind::Box;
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
// `dress`: the theme's look for each box.
template <class Dress>
void boxes(qb::Engine& e, const char* group, const char* each, const std::vector<LevelBox>& list, glm::vec4 colour,
           SharedMaterial* shared, Dress dress) {
    qb::GameObject& root = e.createObject(group);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const LevelBox& box = list[i];
        qb::GameObject& o = e.createObject(std::string(each) + " " + std::to_string(i), &root);
        o.transform().setPosition({box.center.x, 0.0f, box.center.y});
        o.transform().setLocalEulerAngles({0.0f, box.yaw, 0.0f});
        staticBox(o, box.size, {0.0f, box.size.y * 0.5f, 0.0f}, colour);
        if (shared) shared->use(*o.get<qb::MeshRenderer>());
        dress(o, box.size);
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
    const ThemeLook& look = themeLook(level.theme);
    staticBox(ground, {level.groundSize.x, 1.0f, level.groundSize.y}, {0.0f, -0.5f, 0.0f}, look.ground);
    auto* skin = ground.get<qb::MeshRenderer>();
    skin->material().setTexture("_MainTex", look.groundTexture);
    skin->size.y = 0.2f;
    skin->offset.y = -0.1f;
    skin->castsShadow = false;
    if (!level.groundColours.empty()) levelprefab::groundColours(ground, level.groundColours);

    // The follow camera looks in from behind the fence: the land under and around the level
    // reaches the horizon, dressed in the level's theme. Only a picture: no collider, no
    // navigation.
    qb::GameObject& meadow = e.createObject("Meadow");
    meadow.transform().setPosition({level.groundCenter.x, -0.05f, level.groundCenter.y});
    auto& land = meadow.add<qb::MeshRenderer>();
    land.shape = qb::MeshShape::Box;
    land.size = {level.groundSize.x + 500.0f, 0.05f, level.groundSize.y + 500.0f};
    land.isStatic = true;
    land.castsShadow = false;
    land.material().setColor("_Color", look.land);
    land.material().setTexture("_MainTex", look.groundTexture);
    dressLevel(e, level);

    const std::shared_ptr<SharedMaterial> walls = wallMaterial(level, look.wall);
    boxes(e, "Walls", "Wall", level.walls, look.wall, walls.get(),
          [&](qb::GameObject& o, glm::vec3 size) { dressWall(o, size, look); });
    boxes(e, "Obstacles", "Obstacle", level.obstacles, look.obstacle, nullptr,
          [&](qb::GameObject& o, glm::vec3 size) { dressObstacle(o, size, level.theme); });
    buildLevelObjects(e, level, walls);

    // The target points stand beside the crowd, not in it: every direct child of the crowd
    // container is taken for an agent.
    qb::GameObject& targets = e.createObject("Targets");
    for (std::size_t i = 0; i < level.targets.size(); ++i)
        e.createObject("Target " + std::to_string(i), &targets)
            .transform()
            .setPosition({level.targets[i].x, 0.0f, level.targets[i].y});

    qb::GameObject& crowd = e.createObject("Crowd");
    if (level.agents.size() > CrowdBuild::kBuiltAtOnce) {
        crowd.add<CrowdBuild>().start(level.agents, targets);   // over some frames, behind the loading bar
    } else {
        crowd.add<AgentContainerController>().Targets = &targets;
    }
    for (std::size_t i = 0; i < level.agents.size() && level.agents.size() <= CrowdBuild::kBuiltAtOnce; ++i) {
        const LevelAgent& a = level.agents[i];
        qb::GameObject& agent = prefab::agent(e, crowd, static_cast<int>(i), a.speed);
        agent.name = "Agent " + std::to_string(i);
        placeAt(agent, a.place);
    }

    if (level.bigEnemy) {
        qb::GameObject& big = prefab::bigEnemy(e, nullptr);
        placeAt(big, *level.bigEnemy);
        if (level.bigEnemyDetection) prefab::shapeDetection(big, *level.bigEnemyDetection);
    }

    moveSeekersTo(level);
    showLevelIdea(level);
}
