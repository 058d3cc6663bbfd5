#pragma once
// The crowd benchmarks' levels: the same density at every size, so that a cost per agent that
// grows with the crowd shows the code, not a more crowded ground.
//
// Recipe:  LevelData level = crowdbench::level(1000);   // 20 tiles of 40 x 40, 50 agents each
//          float west = crowdbench::west(level);        // the pocket for the controlled agent
//
// A tile is 40 x 40 with three walls, two crates and six target points (the pattern of the first
// shipped level) and holds 50 agents; N agents get N / 50 tiles (at least one), laid out as
// near a square as divides evenly (1 x 1, 2 x 2, 4 x 5, 10 x 10, 10 x 20). A closed 4 x 4 pocket
// in the south-west corner holds the controlled agent, so a Hide match runs on while measured.
// The seekers start near the middle; there is a big enemy. Deterministic: no randomness.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/LevelData.h"

namespace crowdbench {

constexpr float kTile = 40.0f;
constexpr int kAgentsPerTile = 50;

inline LevelBox box(float x, float z, float w, float d, float h = 2.0f) { return {{x, z}, {w, h, d}, 0.0f}; }

inline bool clearOf(const std::vector<LevelBox>& boxes, glm::vec2 p, float margin) {
    for (const LevelBox& b : boxes)
        if (std::abs(p.x - b.center.x) < b.size.x * 0.5f + margin && std::abs(p.y - b.center.y) < b.size.z * 0.5f + margin)
            return false;
    return true;
}

/// Columns and rows of tiles for `agents`: columns * rows = agents / 50 (at least 1).
inline glm::ivec2 tilesFor(int agents) {
    const int tiles = std::max(1, agents / kAgentsPerTile);
    int cols = std::max(1, static_cast<int>(std::lround(std::sqrt(static_cast<double>(tiles)))));
    while (tiles % cols != 0) --cols;
    return {cols, tiles / cols};
}

inline float west(const LevelData& l) { return l.groundCenter.x - l.groundSize.x * 0.5f; }
inline float south(const LevelData& l) { return l.groundCenter.y - l.groundSize.y * 0.5f; }

inline LevelData level(int agents) {
    const glm::ivec2 tiles = tilesFor(agents);
    LevelData l;
    l.properties = {9999, agents + 100, 1, 0};   // never decided while measured
    l.groundCenter = {0.0f, 0.0f};
    l.groundSize = {kTile * static_cast<float>(tiles.x), kTile * static_cast<float>(tiles.y)};
    const float w = west(l), s = south(l);
    for (int tx = 0; tx < tiles.x; ++tx)
        for (int tz = 0; tz < tiles.y; ++tz) {
            const glm::vec2 c{w + kTile * (static_cast<float>(tx) + 0.5f), s + kTile * (static_cast<float>(tz) + 0.5f)};
            l.walls.push_back(box(c.x - 6, c.y + 4, 8, 0.6f));
            l.walls.push_back(box(c.x + 7, c.y - 3, 0.6f, 8));
            l.walls.push_back(box(c.x + 4, c.y + 8, 6, 0.6f));
            l.obstacles.push_back(box(c.x - 8, c.y - 6, 2, 2, 1.2f));
            l.obstacles.push_back(box(c.x + 9, c.y + 9, 2, 2, 1.2f));
            for (glm::vec2 t : {glm::vec2{-9, 8}, {9, 12}, {11, -6}, {0, -4}, {-10, -9}, {-1, 6}}) l.targets.push_back(c + t);
        }
    // The pocket: 4 x 4 inside, fenced on its two open sides.
    l.walls.push_back(box(w + 5.3f, s + 2.5f, 0.6f, 5.0f));
    l.walls.push_back(box(w + 2.5f, s + 5.3f, 5.0f, 0.6f));

    // The crowd: every k-th free spot of a 1.5 grid, tile by tile, so it covers the whole ground.
    std::vector<LevelBox> solid = l.walls;
    solid.insert(solid.end(), l.obstacles.begin(), l.obstacles.end());
    const float e = w + l.groundSize.x, n = s + l.groundSize.y;
    std::vector<glm::vec2> spots;
    for (float x = w + 1.5f; x < e - 1.0f; x += 1.5f)
        for (float z = s + 1.5f; z < n - 1.0f; z += 1.5f)
            if (clearOf(solid, {x, z}, 0.8f) && (x > w + 8 || z > s + 8)) spots.push_back({x, z});
    const size_t step = std::max<size_t>(1, spots.size() / static_cast<size_t>(agents));
    for (size_t i = 0; i < spots.size() && static_cast<int>(l.agents.size()) < agents; i += step)
        l.agents.push_back({{spots[i], static_cast<float>(i % 4) * 90.0f}, kDefaultAgentSpeed});

    l.player = {{0.0f, -3.0f}, 0.0f};
    l.autoPlayer = {{1.5f, -3.0f}, 0.0f};
    l.bigEnemy = LevelPlace{{-3.0f, 2.0f}, 180.0f};
    return l;
}

}  // namespace crowdbench
