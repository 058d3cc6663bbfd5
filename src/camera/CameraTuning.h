#pragma once
// The camera's authored numbers: where it sits behind and above the player's seeker, how far it
// looks down, how wide it sees, how fast it zooms and glides, how long a scripted trip shows its first point, and
// its view angle in a Seek match's count and once the match runs. Designer data (data/tunables.json, read by
// content/TunablesFile.h), reaching the camera as an engine service installed with the scenes.
//
// Recipe:
//     const glm::vec3 camera = seeker + cameraTuning().offset;
//
// Limits: asking before one is installed is a programmer's mistake (the engine stops, naming
// the asker's file and line). The designer file is the values' one source.
#include <glm/glm.hpp>

#include "platform/core/Engine.h"

struct CameraTuning {
    // The place relative to the player's seeker (world units): it looks along +z, over the
    // seeker, framed for a phone held upright: the steered character in the lower half of the
    // screen, the ground ahead of it above, under the top HUD.
    glm::vec3 offset;
    float pitch;                 // degrees, downward
    float fieldOfView;           // degrees, vertical, as the gameplay scene opens
    float tripWait;              // seconds shown at a trip's first point
    float zoomSpeed;             // degrees per second the view angle moves toward a new one
    float glideSpeed;            // world units per second of a glide or a trip
    float seekCountViewAngle;    // degrees, during a Seek match's 3-2-1
    float seekPlayViewAngle;     // degrees, once the Seek match runs
};

inline const CameraTuning& cameraTuning(const char* askerFile = __builtin_FILE(), int askerLine = __builtin_LINE()) {
    return qb::engine().service<CameraTuning>(askerFile, askerLine);
}
