#pragma once
// The parts of a character that the crowd and the catch rules read, by the authored layout:
// child 1 is the body (carrying the body mesh), child 2 the cage (inactive = free).
//
// Limits: a missing part reads as absent (nullptr); callers skip what is absent.
#include "platform/components/Collider.h"
#include "platform/components/MeshRenderer.h"
#include "platform/core/GameObject.h"

namespace parts {

// Child 2 of the character, or nullptr.
qb::GameObject* cage(const qb::GameObject& character);
// The body mesh: the mesh on child 1 (or the first one below it), or nullptr.
qb::MeshRenderer* bodyMesh(const qb::GameObject& character);
// The cage exists and is active.
bool isCaged(const qb::GameObject& character);
// Active and not caged: the only agents the crowd steers or stops.
bool isFree(const qb::GameObject& character);
// The character's own contact shape: the first collider on it that is not a trigger volume.
qb::Collider* contactShape(const qb::GameObject& character);

}  // namespace parts
