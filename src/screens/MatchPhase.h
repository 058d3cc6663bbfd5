#pragma once
// Where the match stands as the screens see it, read from the match controller and the HUD:
// shared by the screen's own helpers (the hints, the pause sheet, the summary), which only read.
#include "match/GameController.h"
#include "screens/GamePlayUIController.h"

namespace match_phase {

inline bool shown(const qb::GameObject* o) { return o && o->activeInHierarchy(); }

// A result panel is up (or on its way: the match has been decided).
inline bool resultShown(const GamePlayUIController& hud) {
    return shown(hud.GameCompletionPanel.get()) || shown(hud.GameFailurePanel.get());
}

// The HUD is up and no result is: from the pre-match counter to the match's end.
inline bool inMatch(const GamePlayUIController& hud) { return shown(hud.gameplayHUD.get()) && !resultShown(hud); }

// The player can steer now: the match runs and the 3-2-1 (in Seek) is over.
inline bool steerable(const GamePlayUIController& hud, const GameController& game) {
    if (!inMatch(hud) || game.GameMode != Mode::Play) return false;
    const qb::UIText* count = hud.pauseText.get();
    return game.GameFunction == Function::Hide || !count || count->text.empty();
}

// A match of `function` runs now: set up, in Play and not ended (not before it runs, not while a
// camera move holds it, not after it). The cues of our own show only then.
inline bool runs(const GameController* game, Function function) {
    return game && game->GameFunction == function && game->GameMode == Mode::Play && !game->HasMatchEnded();
}

}  // namespace match_phase
