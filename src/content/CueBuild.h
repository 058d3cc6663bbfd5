#pragma once
// The cues of our own in the gameplay scene (CueFile.h says what each is): the seekers' edge
// markers, the nearness hint of Seek and the marks on the ground, each on or off as the
// designer's data says.
//
// Recipe (buildGamePlayScene, after the HUD and before the panels, so every panel covers the
// markers):
//   buildCues(engine, design.cues, canvas, game);
//
// Limits: registers its looks (CueLooks.h) on first use.
#include "content/CueFile.h"
#include "platform/core/Engine.h"

class GameController;

void buildCues(qb::Engine& e, const CueSettings& cues, qb::GameObject& canvas, GameController& game);
