#pragma once
// What the gameplay screen has of our own around the match, beside the screen controller's
// elements: the game's title with the level's idea above it, a line under each choice saying
// what it asks, the first match's drag hint and the seeker's line, the pause control with its sheet, the completion
// card's summary and its calm music, and the shop's turning preview.
//
// Recipe (inside the gameplay scene's builder; each after the part it sits on):
//     buildChoiceIntro(engine, layout, safeArea, choicePanel);        // the title, the two lines
//     buildFirstMatchHints(engine, layout, canvas, hudRoot);          // DragHint, SeekHint
//     buildPauseSheet(engine, layout, canvas, hudRoot);              // "Pause" and its sheet
//     buildMatchSummary(engine, layout, canvas, completionCard, screen);  // MatchSummary, ResultMusic
//     buildSkinPreview(engine, layout, shopContent);                  // SkinPreview
//
// Where each widget sits is the designer's (the layout's "title", "hints", "pause", "summary"
// and "preview" screens).
#include "content/GamePlayLayout.h"
#include "platform/core/Engine.h"

class GamePlayUIController;

void buildChoiceIntro(qb::Engine& e, const GamePlayLayout& layout, qb::GameObject& safeArea, qb::GameObject& choice);
void buildFirstMatchHints(qb::Engine& e, const GamePlayLayout& layout, qb::GameObject& canvas, qb::GameObject& hudRoot);
void buildPauseSheet(qb::Engine& e, const GamePlayLayout& layout, qb::GameObject& canvas, qb::GameObject& hudRoot);
void buildMatchSummary(qb::Engine& e, const GamePlayLayout& layout, qb::GameObject& canvas, qb::GameObject& card,
                       GamePlayUIController& screen);
void buildSkinPreview(qb::Engine& e, const GamePlayLayout& layout, qb::GameObject& shopContent);
