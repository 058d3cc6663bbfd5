#pragma once
// What a level's walkable mesh is built from, and how finely.
//
// Recipe:
//   qb::NavGeometry level;
//   level.groundMin = {-20, -20};  level.groundMax = {20, 20};   // x,z rectangle, y = groundY
//   level.walls.push_back({/*center*/ {3, 1, 0}, /*halfExtents*/ {0.25f, 1, 4}, /*yaw*/ 30});
//   auto mesh = qb::NavMesh::build(level);                       // see NavMesh.h
//
// Limits:
//   - The ground is one flat rectangle; there are no slopes, stairs or floors above it.
//   - Boxes only ever block: nothing is walkable on top of a box, whatever its size or height.
//     A box blocks the ground beneath it when its bottom is lower than agentHeight above the
//     ground (a beam higher up lets agents pass under it).
//   - The geometry is read once at build time; the mesh is not rebuilt when it changes.
//
// Units: world units (metres), angles in degrees. x/z is the ground plane, y is up.

#include <glm/glm.hpp>

#include <vector>

namespace qb {

/// A static wall or obstacle: a box standing on (or above) the ground.
struct NavBox {
    glm::vec3 center{0.0f};       ///< world position of the box's middle
    glm::vec3 halfExtents{0.5f};  ///< half the size along the box's own axes, each >= 0
    /// Turn about the up axis, right-handed (glm::angleAxis around +y): +90 turns the
    /// box's +x side to face -z. Any value; only its angle matters.
    float yawDegrees = 0.0f;
};

/// The level as the navigation mesh sees it: a ground rectangle and the boxes on it.
struct NavGeometry {
    glm::vec2 groundMin{0.0f};  ///< ground corner with the smallest x (.x) and z (.y)
    glm::vec2 groundMax{0.0f};  ///< opposite corner; must be larger than groundMin on both axes
    float groundY = 0.0f;       ///< height of the ground plane
    std::vector<NavBox> walls;  ///< boxes are clipped to the ground rectangle
};

/// How the walkable mesh is built. Every length is in world units.
///
/// The defaults suit characters of radius 0.4 and height 2 on levels of about
/// 40 x 40: 0.2 cells give 200 x 200 cells, built as a single tile in a few milliseconds.
struct NavBuildSettings {
    float agentRadius = 0.4f;   ///< walls are kept this far from the walkable area; >= 0
    float agentHeight = 2.0f;   ///< ground under something lower than this is not walkable; > 0
    float agentMaxClimb = 0.4f; ///< steps up to this height merge into the ground; >= 0
    float cellSize = 0.2f;      ///< ground-plane resolution of the mesh; 0.05 .. 2
    float cellHeight = 0.1f;    ///< vertical resolution; 0.01 .. 1
    /// Walkable patches smaller than this area (in world units squared) are dropped, so
    /// slivers between walls do not become stray islands.
    float minIslandArea = 2.56f;
    float maxEdgeLength = 12.0f;   ///< polygon edges along walls are split past this length
    float maxEdgeError = 1.3f;     ///< how far (in cells) wall outlines may deviate; 0.1 .. 3
    /// How far across the ground a point may be from the mesh and still find its nearest
    /// place on it (targets, placements, warps). A little more than agentRadius, so a point
    /// authored against a wall still finds the ground in front of it, while a point deep
    /// inside a box (more than searchRadius - agentRadius from its faces) finds nothing.
    float searchRadius = 1.0f;
    float searchHeight = 2.0f;   ///< how far up or down a point may be from the mesh
};

}  // namespace qb
