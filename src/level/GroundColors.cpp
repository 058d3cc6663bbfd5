/*
 * Paints the ground once at creation; with an empty list it returns before drawing any random
 * number.
 */
#include "level/GroundColors.h"

#include "platform/components/MeshRenderer.h"
#include "platform/core/Engine.h"

void GroundColors::onCreate() {
    if (colors.empty()) return;
    const int i = gameObject().engine().random().range(0, static_cast<int>(colors.size()));
    if (auto* r = gameObject().get<qb::MeshRenderer>()) r->material().setColor("_Color", colors[static_cast<size_t>(i)]);
}
