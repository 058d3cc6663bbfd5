/*
 * Looks up a character's parts afresh on each call, by child position and collider kind, so
 * reordering the children breaks it.
 */
#include "characters/CharacterParts.h"

namespace parts {

qb::GameObject* cage(const qb::GameObject& character) { return character.child(2); }

qb::MeshRenderer* bodyMesh(const qb::GameObject& character) {
    qb::GameObject* body = character.child(1);
    if (!body) return nullptr;
    if (auto* mesh = body->get<qb::MeshRenderer>()) return mesh;
    // A body made of several pieces carries its mesh a level further down.
    return body->getInChildren<qb::MeshRenderer>(true);
}

bool isCaged(const qb::GameObject& character) {
    qb::GameObject* c = cage(character);
    // No cage reads as not caged; activeSelf ignores parents, so an inactive character can still
    // be caged.
    return c && c->activeSelf();
}

bool isFree(const qb::GameObject& character) { return character.activeInHierarchy() && !isCaged(character); }

qb::Collider* contactShape(const qb::GameObject& character) {
    for (qb::Collider* c : character.getAll<qb::Collider>())
        if (!c->trigger) return c;
    // Only trigger volumes, or no collider at all.
    return nullptr;
}

}  // namespace parts
