#include "content/LevelGeometry.h"

glm::vec3 boxCenter(const LevelBox& box) { return {box.center.x, box.size.y * 0.5f, box.center.y}; }

qb::NavGeometry navGeometry(const LevelData& level) {
    qb::NavGeometry g;
    g.groundMin = level.groundMin();
    g.groundMax = level.groundMax();
    g.groundY = 0.0f;
    for (const auto* list : {&level.walls, &level.obstacles})
        for (const LevelBox& box : *list) g.walls.push_back({boxCenter(box), box.size * 0.5f, box.yaw});
    return g;
}
