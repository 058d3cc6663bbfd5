#pragma once
// Where the gameplay scene's characters stand for a level: the two seekers on the level's starts
// and the main camera behind and above the player's seeker, looking down at it.
//
// Recipe:
//     placeAt(seeker, level.player);                 // position and yaw
//     moveSeekersTo(level);                          // the level scene's builder does this
//
// The seekers live in the gameplay scene, which is built before it is known which level comes;
// the level scene's builder therefore moves them (and the camera by the same step, keeping its
// offset, CameraTuning's) onto its own starts, and gives the AI seeker the level's detection
// shape. The controlled agent is placed by the match set-up instead.
//
// Limits: moveSeekersTo does nothing without a match controller (a level built on its own).
#include <glm/glm.hpp>

#include "content/LevelFile.h"
#include "platform/core/Engine.h"

struct SeekerStarts {
    LevelPlace player;
    LevelPlace autoPlayer;
    glm::vec3 camera{0.0f};   // world position of the main camera: the player's start + CameraTuning::offset
};

SeekerStarts seekerStarts(const LevelData& level);

// Puts `o` on the ground at `place`, turned to its yaw.
void placeAt(qb::GameObject& o, const LevelPlace& place);

// Moves the player's seeker, the AI seeker and the main camera of the gameplay scene onto the
// level's starts.
void moveSeekersTo(const LevelData& level);
