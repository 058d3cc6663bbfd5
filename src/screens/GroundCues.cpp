/*
 * Switches ground markings by the state of the match: the reach looks are set again every frame
 * from one shared answer, while the footprints are switched on once and stay so.
 */
#include "screens/GroundCues.h"

#include "characters/AutoPlayerController.h"
#include "characters/BigEnemyController.h"
#include "level/FootPrintLook.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/render/LookParts.h"
#include "screens/MatchPhase.h"

namespace {

void showReach(qb::GameObject* detection, bool on) {
    if (!detection) return;
    if (auto* look = detection->get<qb::LookParts>()) look->setEnabled(on);
}

}  // namespace

void GroundCues::onFrame() {
    const GameController* game = GameController::Instance.get();
    const bool reach = reachOn && match_phase::runs(game, Function::Hide);
    if (auto* ai = AutoPlayerController::Instance.get()) showReach(ai->DetectionObject.get(), reach);
    if (auto* big = BigEnemyController::Instance.get()) showReach(big->DetectionObject.get(), reach);

    // The latch is set only past this test, so footprintsOn turned on late in a running Seek match
    // still takes effect.
    if (footprints_ || !footprintsOn || !match_phase::runs(game, Function::Seek)) return;
    footprints_ = true;
    for (FootPrintLook* look : gameObject().engine().findComponents<FootPrintLook>(true)) look->emphasise(true);
}
