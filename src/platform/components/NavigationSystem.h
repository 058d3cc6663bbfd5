#pragma once
// Navigation for scene objects: one walkable mesh per level and the crowd on it.
//
// Recipe:
//     auto& nav = engine().service<qb::NavigationSystem>();
//     nav.build(levelGeometry);        // when a level scene is built; replaces the old mesh
//     agent.add<qb::NavAgent>();       // joins the crowd while enabled on an active object
// Every frame, in the navigation phase: objects moved by game code since the last frame warp
// their agents (destinations kept); the crowd advances by the frame's game time; each walking
// agent's object is placed where the crowd put it and turned to face its way.
// Agents that exist before any mesh (those of a scene built before its level)
// keep their settings and join the crowd when the mesh is built.
// The crowd has room for the agents already waiting, the ones the level says it brings
// (`expectedAgents`) and a few more; past that it grows (see NavCrowd.h), so every agent
// walks however large the level's crowd, up to Detour's 16,383 (past that the rest stand, and
// the log says so once).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"

namespace qb {

class NavAgent;

class NavigationSystem : public EngineSystem {
public:
    explicit NavigationSystem(Engine& engine) : engine_(engine) {}
    ~NavigationSystem() override;
    SystemOrder systemOrder() const override { return SystemOrder::Navigation; }

    // Builds the walkable mesh and its crowd; false (with `error` set) when the geometry cannot
    // be built. `expectedAgents`: the navigation agents the level will bring, besides those
    // already waiting.
    bool build(const NavGeometry& geometry, std::string* error = nullptr, int expectedAgents = 0);
    bool hasMesh() const { return mesh_ != nullptr; }
    NavMesh* mesh() { return mesh_.get(); }
    NavCrowd* crowd() { return crowd_.get(); }

    void advance(double gameSeconds) override;
    void forget(Component& c) override;

    // NavAgent's side.
    void join(NavAgent& a);
    void leave(NavAgent& a);

private:
    void addToCrowd(NavAgent& a);
    void compact();
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    // Enabled agents, in the order they joined. One that leaves leaves a gap (null), closed up
    // once gaps are half the list, so that joining and leaving cost the same for any crowd.
    std::vector<NavAgent*> agents_;
    size_t gaps_ = 0;
    Engine& engine_;
    bool reportedFull_ = false;   // said once per mesh
};

}  // namespace qb
