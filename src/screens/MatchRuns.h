#pragma once
// Whether a match of `function` runs now: set up, in Play and not ended. The cues of our own
// show only then (not before the match runs, not while a camera move holds it, not after it).
#include "match/GameController.h"

inline bool matchRuns(const GameController* game, Function function) {
    return game && game->GameFunction == function && game->GameMode == Mode::Play && !game->HasMatchEnded();
}
