#pragma once
// What the cues of our own look and sound like (CueFile.h says what each cue is): the textures of
// a seeker's reach on the ground (the disc round it and the wedge of its gaze), the arrows of the edge markers, one per direction, and the
// soft ping of the seeker's nearness hint.
//
// Recipe (once per engine, before the cues are built; again is harmless):
//   registerCueLooks(engine);
//   part.texture = kReachTexture;
//   markers.arrowSprites = cueArrowSprites();
//   source.clip = kProximityPing;
//
// Limits: made by our own code on first use; the arrows come in kArrowDirections directions.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

inline constexpr const char* kReachTexture = "cueReach";
inline constexpr const char* kGazeTexture = "cueGaze";
inline constexpr const char* kProximityPing = "cuePing";
inline constexpr int kArrowDirections = 16;

// The arrows' sprite names: arrow i points i / kArrowDirections of a turn anticlockwise from the right.
std::vector<std::string> cueArrowSprites();

void registerCueLooks(qb::Engine& e);
