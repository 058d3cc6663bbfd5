#pragma once
// The settings panel's two switches, sound and vibration, read and flipped through their
// behaviours (Sounds, Vibrations) when those are there, else straight in the store, where each
// is kept as "T" or "F" (absent reads "F"; only exactly "T" is on). Without a Sounds the store
// still takes the change; the volumes follow at the next scene load.
//
// Recipe:
//     image->sprite = settings::soundMuted() ? soundOff : soundOn;
//     settings::flipSound();
#include <optional>

namespace settings {

bool soundMuted();
// Whether vibration is off; nullopt without a Vibrations (nothing to show it for).
std::optional<bool> vibrationSilent();
void flipSound();
void flipVibration();

}  // namespace settings
