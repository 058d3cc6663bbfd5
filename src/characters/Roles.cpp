/*
 * Finds a character's parts by child position and tells from the cage whether it is caught. Each
 * call looks at the objects afresh, so no answer outlives a change to them.
 */
#include "characters/Roles.h"

namespace parts {

qb::GameObject* marker(const qb::GameObject& character) { return character.child(kMarkerChild); }
qb::GameObject* body(const qb::GameObject& character) { return character.child(kBodyChild); }
qb::GameObject* cage(const qb::GameObject& character) { return character.child(kCageChild); }
qb::GameObject* footPrints(const qb::GameObject& character) { return character.child(kFootPrintsChild); }
qb::GameObject* detection(const qb::GameObject& character) { return character.child(kDetectionChild); }

qb::MeshRenderer* bodyMesh(const qb::GameObject& character) {
    qb::GameObject* b = body(character);
    if (!b) return nullptr;
    if (auto* mesh = b->get<qb::MeshRenderer>()) return mesh;
    // A body made of several pieces carries its mesh a level further down.
    return b->getInChildren<qb::MeshRenderer>(true);
}

// A character without a cage child reads as not caged, so isFree depends on its activity alone.
bool isCaged(const qb::GameObject& character) {
    qb::GameObject* c = cage(character);
    return c && c->activeSelf();
}

bool isFree(const qb::GameObject& character) { return character.activeInHierarchy() && !isCaged(character); }

// Trigger volumes on the same object are passed over; with nothing but triggers the result is
// nullptr.
qb::Collider* contactShape(const qb::GameObject& character) {
    for (qb::Collider* c : character.getAll<qb::Collider>())
        if (!c->trigger) return c;
    return nullptr;
}

}  // namespace parts
