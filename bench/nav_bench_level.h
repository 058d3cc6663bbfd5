#pragma once
// The navigation benchmark's level and agents, shared by every benchmark that wants the same
// crowd on the same ground (bench/nav_bench.cpp measures bare Detour and NavCrowd on it).
//
// Recipe:
//   qb::NavGeometry level = qb::navbench::level();             // 40 x 40, 30 walls
//   auto mesh = qb::NavMesh::build(level);
//   auto starts = qb::navbench::agentStarts(*mesh, 1000);       // spread over the mesh
//   qb::navbench::Random pick(7);
//   glm::vec3 target = qb::navbench::randomPoint(*mesh, pick);  // a place on the mesh
//
// Everything is seeded and uses its own generator (SplitMix64), so every run and every
// machine gets the same level and the same placements. Some random points may lie in a
// pocket walled off from an agent; benchmarks re-target such agents like arrived ones.

#include "platform/nav/NavMesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace qb::navbench {

constexpr float kHalfSize = 20.0f;  // the ground runs -20 .. 20 on x and z
constexpr int kWallCount = 30;
constexpr float kAgentRadius = 0.4f;   // the game's crowd member
constexpr float kAgentSpeed = 2.5f;    // the game's crowd walks at 2.2 to 2.8

/// SplitMix64: small, fast, and the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// [0, 1) with 24 bits, the precision of a float.
    float unit() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint64_t state_;
};

/// 40 x 40 ground with walls 2 to 8 long, 0.3 to 0.7 thick and 1.5 to 3 high, at any angle.
inline NavGeometry level(std::uint64_t seed = 2024, int walls = kWallCount) {
    Random r(seed);
    NavGeometry g;
    g.groundMin = {-kHalfSize, -kHalfSize};
    g.groundMax = {kHalfSize, kHalfSize};
    for (int i = 0; i < walls; ++i) {
        NavBox b;
        const float halfHeight = r.range(0.75f, 1.5f);
        b.center = {r.range(-17.0f, 17.0f), halfHeight, r.range(-17.0f, 17.0f)};
        b.halfExtents = {r.range(1.0f, 4.0f), halfHeight, r.range(0.15f, 0.35f)};
        b.yawDegrees = r.range(0.0f, 180.0f);
        g.walls.push_back(b);
    }
    return g;
}

/// A point on the mesh, drawn until one lands near enough to it (at most 1000 draws; the
/// level's middle if none does, which does not happen on the benchmark level).
inline glm::vec3 randomPoint(const NavMesh& mesh, Random& r) {
    for (int tries = 0; tries < 1000; ++tries) {
        const glm::vec3 p{r.range(-kHalfSize, kHalfSize), 0.0f, r.range(-kHalfSize, kHalfSize)};
        if (auto onMesh = mesh.nearestPoint(p)) return *onMesh;
    }
    return {0.0f, 0.0f, 0.0f};
}

/// count start points on the mesh, kept at least two radii apart while there is room.
inline std::vector<glm::vec3> agentStarts(const NavMesh& mesh, int count, std::uint64_t seed = 99) {
    Random r(seed);
    std::vector<glm::vec3> starts;
    const float gap = 2.0f * kAgentRadius + 0.05f;
    while (static_cast<int>(starts.size()) < count) {
        glm::vec3 p{};
        bool clear = false;
        for (int tries = 0; tries < 200 && !clear; ++tries) {
            p = randomPoint(mesh, r);
            clear = true;
            for (const glm::vec3& q : starts) {
                const float dx = p.x - q.x, dz = p.z - q.z;
                if (dx * dx + dz * dz < gap * gap) {
                    clear = false;
                    break;
                }
            }
        }
        starts.push_back(p);  // crowded beyond room: the crowd pushes them apart
    }
    return starts;
}

}  // namespace qb::navbench
