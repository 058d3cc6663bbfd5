#pragma once
// Types every match behaviour shares.

// The side the player takes in a match.
enum class Function { Hide = 0, Seek = 1 };
// Play while the match runs; Pause once it has ended, or while the camera glides.
enum class Mode { Play = 0, Pause = 1 };

inline const char* functionName(Function f) { return f == Function::Hide ? "Hide" : "Seek"; }
