#pragma once
// The game's sound clips: one per sound source of Sounds, named after the source's field, with
// its length (how long a source stays playing) and whether it loops.
//
// Recipe: registerSoundClips(engine) once, before the boot scene plays anything; the boot scene's
// builder gives every source the clip of its name (see clipFor).
//
// Limits: lengths are those of the clips the audio system makes for these names; a clip of
// length 0 plays until halted. The walk's steps run on (see AudioSystem::setClipRunsOn).
#include <string_view>

#include "platform/core/Engine.h"

struct SoundClip {
    std::string_view name;   // = the Sounds field it belongs to
    double seconds;          // 0: until halted
    bool loop;
};

// The completion card's calm loop (ResultMusic), a source of our own beside the Sounds ones.
inline constexpr const char* kResultLoopSource = "ResultLoop";

// The clip for the Sounds field `field` (a clip of 0 s, not looping, for an unknown name).
const SoundClip& clipFor(std::string_view field);
// Tells the audio system every clip's length.
void registerSoundClips(qb::Engine& e);
