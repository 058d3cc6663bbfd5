#include "content/LevelGeometry.h"

#include <cmath>

#include "content/LevelShapes.h"

glm::vec3 boxCenter(const LevelBox& box) { return {box.center.x, box.size.y * 0.5f, box.center.y}; }

qb::NavGeometry navGeometry(const LevelData& level) {
    qb::NavGeometry g;
    g.groundMin = level.groundMin();
    g.groundMax = level.groundMax();
    g.groundY = 0.0f;
    for (const auto* list : {&level.walls, &level.obstacles})
        for (const LevelBox& box : *list) g.walls.push_back({boxCenter(box), box.size * 0.5f, box.yaw});
    if (level.vehicle) {
        const GroundRect r = vehicleRect(*level.vehicle);
        g.walls.push_back({{r.center.x, kVehicleBody.y * 0.5f, r.center.y}, {r.half.x, kVehicleBody.y * 0.5f, r.half.y}, r.yaw});
    }
    // The generated block is random every time it is built: the crowd and the seekers go round
    // the whole area, while the steered character can weave through its gaps.
    if (level.gridWalls) {
        const GroundRect r = gridArea(*level.gridWalls);
        g.walls.push_back({{r.center.x, kGridCell * 0.5f, r.center.y}, {r.half.x, kGridCell * 0.5f, r.half.y}, 0.0f});
    }
    return g;
}

long long navigationCells(const LevelData& level) {
    qb::NavGeometry ground;
    ground.groundMin = level.groundMin();
    ground.groundMax = level.groundMax();
    return qb::navbuild::gridCells(ground, qb::NavBuildSettings{});
}

float largestSquareGround() {
    return std::floor(std::sqrt(static_cast<float>(qb::navbuild::kMaxGridCells)) * qb::NavBuildSettings{}.cellSize);
}
