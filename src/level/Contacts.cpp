#include "level/Contacts.h"

#include "platform/components/Collider.h"

bool isPlayerSide(const std::string& tag) { return tag == "Player" || tag == "ControlledAgent"; }

void switchOffContactShapes(qb::GameObject& o) {
    for (qb::Collider* c : o.getAll<qb::Collider>()) c->setEnabled(false);
}
