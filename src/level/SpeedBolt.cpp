/*
 * Speeds up the steered character, not the taker passed in.
 */
#include "level/SpeedBolt.h"

#include "characters/PlayerController.h"

void SpeedBolt::Give(qb::GameObject&) {
    if (auto* steered = PlayerController::instance.get()) steered->MakeFast();
}
