#pragma once
// The clock of what only the look depends on: particle effects' `age` (real time, so confetti
// still falls while the game is frozen), animators' `clock` (game time times their speed,
// so characters stand still when the game does) and figures' walk, blinks and catch effects.
//
// Recipe: engine.installServiceOnce<qb::VisualClock>();   // at set-up; the renderer installs it too
//
// Limits: touches nothing the game's rules read; a driver without a renderer may install it
// so that a later screenshot shows effects at their true age.
#include "platform/core/Engine.h"

namespace qb {

class VisualClock : public EngineSystem {
public:
    explicit VisualClock(Engine& e) : engine_(e) {}
    SystemOrder systemOrder() const override { return SystemOrder::VisualClock; }
    void advance(double gameSeconds) override;

private:
    Engine& engine_;
};

}  // namespace qb
