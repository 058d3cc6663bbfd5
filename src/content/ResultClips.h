#pragma once
// The clips of our own around the result: a calm loop under the completion card, a short sting
// for a lost match and a soft click for the buttons, made with the synth like the stock ones.
//
// Recipe: registerResultClips(engine.service<qb::ClipLibrary>()) (registerSoundClips does it).
#include "platform/audio/ClipLibrary.h"

inline constexpr const char* kResultLoopClip = "result_calm";
inline constexpr const char* kLossStingClip = "loss_sting";
inline constexpr const char* kSoftClickClip = "soft_click";
inline constexpr double kResultLoopSeconds = 16 * 60.0 / 84.0;   // four bars of four at 84 a minute

void registerResultClips(qb::ClipLibrary& clips);
