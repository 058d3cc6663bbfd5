#pragma once
// What the characters read of the match controller: whether the match runs (GameMode Play)
// and its function. Without a match controller nothing runs and the function is unknown.
#include <optional>

#include "match/GameController.h"
#include "match/GameTypes.h"

namespace match {

inline bool isPaused() {
    auto* gc = GameController::Instance.get();
    return !gc || gc->GameMode == Mode::Pause;
}
inline bool isPlaying() { return !isPaused(); }
inline std::optional<Function> function() {
    if (auto* gc = GameController::Instance.get()) return gc->GameFunction;
    return std::nullopt;
}

}  // namespace match
