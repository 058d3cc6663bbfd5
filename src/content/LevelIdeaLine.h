#pragma once
// The line under the level's number that says the level's idea ("Rooms joined by doors") while
// the match is being chosen. The gameplay scene builds it empty on a hidden pill, the text
// tagged kLevelIdeaTag; the level scene, built once it is known which level comes, fills it in
// from its file and shows the pill.
//
// Recipe:
//     ui::inset(e, pill, "LevelIdea", "", box).gameObject().tag = kLevelIdeaTag;   // gameplay scene
//     showLevelIdea(level);                                                       // level scene
//
// Limits: without the line on screen (a level built on its own) showLevelIdea does nothing; a
// level without an idea leaves the line empty and its pill hidden.
#include "content/LevelData.h"

inline constexpr const char* kLevelIdeaTag = "LevelIdea";

void showLevelIdea(const LevelData& level);
