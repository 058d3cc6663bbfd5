/*
 * Picks one colour at start; the guard keeps an empty list from ever being indexed.
 */
#include "level/MaterialChanger.h"

#include "platform/core/Engine.h"

void MaterialChanger::onStart() {
    if (colors.empty() || !wallsMaterial) return;
    const int i = gameObject().engine().random().range(0, static_cast<int>(colors.size()));
    wallsMaterial->setColor("_Color", colors[static_cast<size_t>(i)]);
}
