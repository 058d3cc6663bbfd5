/*
 * Flashes a marker from a timed coroutine, guarded by a flag so that sequences started by entries
 * never overlap.
 */
#include "level/WalkthroughController.h"

#include "level/ObjectTuning.h"

namespace {
void show(const qb::Handle<qb::GameObject>& marker, bool on) {
    if (auto* m = marker.get()) m->setActive(on);
}
}  // namespace

void WalkthroughController::onTriggerEnter(qb::GameObject&) {
    if (isBlinking) return;
    startRoutine(Blinking());
}

qb::Routine WalkthroughController::Blinking() {
    isBlinking = true;
    show(Blinker, true);
    // Each pass adds one off and one on to the first on; the final off stays outside the loop so
    // the marker ends hidden.
    for (int i = 0; i < 2; ++i) {
        co_await qb::waitSeconds(objectTuning().walkthroughBlinkStep);
        show(Blinker, false);
        co_await qb::waitSeconds(objectTuning().walkthroughBlinkStep);
        show(Blinker, true);
    }
    co_await qb::waitSeconds(objectTuning().walkthroughBlinkStep);
    show(Blinker, false);
    isBlinking = false;
}
