/*
 * Polls the safe area every frame and turns it into anchor fractions, with LastSafeArea keeping
 * unchanged frames from touching the panel.
 */
#include "screens/SafeAreaController.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

void SafeAreaController::onCreate() {
    Panel = gameObject().get<qb::UIRect>();
    Refresh();
}

void SafeAreaController::onFrame() { Refresh(); }

void SafeAreaController::Refresh() {
    const qb::Rect r = qb::engine().service<qb::Screen>().safeArea();
    if (r != LastSafeArea) ApplySafeArea(r);
}

void SafeAreaController::ApplySafeArea(qb::Rect r) {
    const qb::Screen& screen = qb::engine().service<qb::Screen>();
    const float w = static_cast<float>(screen.width());
    const float h = static_cast<float>(screen.height());
    if (w <= 0.0f || h <= 0.0f) return;   // no screen yet: nothing to be a fraction of
    LastSafeArea = r;
    auto* panel = Panel.get();
    if (!panel) return;
    // On a 1000 x 2000 screen, an area of (0, 100, 1000, 1800) gives min (0, 0.05) and max (1,
    // 0.95).
    panel->anchorMin = {r.x / w, r.y / h};
    panel->anchorMax = {(r.x + r.width) / w, (r.y + r.height) / h};
}
