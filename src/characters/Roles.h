#pragma once
// Who is who among the characters, and where a character keeps its parts.
//
// Roles: a character's role is its tag. The texts are the levels' and the driver's too, so they
// never change:
//   the player's seeker   "Player"           steered in Seek, carries PlayerController
//   the controlled agent  "ControlledAgent"  steered in Hide, carries PlayerController
//   a crowd member        "Agent"            a direct child of the crowd container
//   the AI seeker         "AutoPlayer"       AutoPlayerController
//   the big enemy         "BigEnemy"         BigEnemyController
//
// Parts: every character is built with the same children, in this order:
//   0 marker      the ring on the ground (empty for crowd members)
//   1 body        carries the body mesh; its visible flag shows or hides the character
//   2 cage        inactive while free, active while caught
//   3 footprints  the footprint emitter's place
//   4 detection   catching characters only: the trigger volume and its catch rule
//
// Recipe:
//     if (role::isCrowdMember(other) && !parts::isCaged(other)) ...
//     if (qb::MeshRenderer* mesh = parts::bodyMesh(agent)) mesh->visible = false;
//     root.tag = role::kBigEnemy;
//
// Limits: a missing part reads as absent (nullptr); callers skip what is absent. The lookups
// trust the order above and read nothing by name.
#include <cstddef>
#include <string_view>

#include "platform/components/Collider.h"
#include "platform/components/MeshRenderer.h"
#include "platform/core/GameObject.h"

namespace role {

inline constexpr std::string_view kPlayerSeeker = "Player";
inline constexpr std::string_view kControlledAgent = "ControlledAgent";
inline constexpr std::string_view kCrowdMember = "Agent";
inline constexpr std::string_view kAiSeeker = "AutoPlayer";
inline constexpr std::string_view kBigEnemy = "BigEnemy";

inline bool isPlayerSeeker(const qb::GameObject& o) { return o.tag == kPlayerSeeker; }
inline bool isControlledAgent(const qb::GameObject& o) { return o.tag == kControlledAgent; }
inline bool isCrowdMember(const qb::GameObject& o) { return o.tag == kCrowdMember; }
inline bool isAiSeeker(const qb::GameObject& o) { return o.tag == kAiSeeker; }
inline bool isBigEnemy(const qb::GameObject& o) { return o.tag == kBigEnemy; }
// The characters the player steers, the only ones that take pickups, swim and trip zones: the
// player's seeker and the controlled agent. The AI seeker and the crowd never do.
inline bool isPlayerSide(const qb::GameObject& o) { return isPlayerSeeker(o) || isControlledAgent(o); }

}  // namespace role

namespace parts {

// The children of every character, by their place among its children.
inline constexpr size_t kMarkerChild = 0;
inline constexpr size_t kBodyChild = 1;
inline constexpr size_t kCageChild = 2;
inline constexpr size_t kFootPrintsChild = 3;
inline constexpr size_t kDetectionChild = 4;

qb::GameObject* marker(const qb::GameObject& character);
qb::GameObject* body(const qb::GameObject& character);
qb::GameObject* cage(const qb::GameObject& character);
qb::GameObject* footPrints(const qb::GameObject& character);
qb::GameObject* detection(const qb::GameObject& character);

// The body mesh: the mesh on the body (or the first one below it), or nullptr.
qb::MeshRenderer* bodyMesh(const qb::GameObject& character);
// The cage exists and is active.
bool isCaged(const qb::GameObject& character);
// Active and not caged: the only agents the crowd steers or stops.
bool isFree(const qb::GameObject& character);
// The character's own contact shape: the first collider on it that is not a trigger volume.
qb::Collider* contactShape(const qb::GameObject& character);

}  // namespace parts
