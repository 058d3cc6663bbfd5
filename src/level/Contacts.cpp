/*
 * Disables every collider found on the given object, while the object itself stays active.
 */
#include "level/Contacts.h"

#include "platform/components/Collider.h"

void switchOffContactShapes(qb::GameObject& o) {
    for (qb::Collider* c : o.getAll<qb::Collider>()) c->setEnabled(false);
}
