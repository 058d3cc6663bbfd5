#include "content/SoundClips.h"

#include <array>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "content/ResultClips.h"

namespace {

// Music loops until the next scene switches it; effects are short.
constexpr std::array<SoundClip, 17> kClips{{
    {"MainMenuTitleTrack", 0.0, true},
    {"GameplayTitleTrack", 0.0, true},
    {"ClickSound", 0.15, false},
    {"PanelPopUpSound", 0.3, false},
    {"NotificationBarSound", 0.4, false},
    {"GiphSelectionSound", 0.3, false},
    {"TimeClockSound", 0.2, false},
    {"WrongClickedSound", 0.3, false},
    {"RightClickedSound", 0.3, false},
    {"GameCompletionSound", 2.0, false},
    {"GameFailureSound", 0.85, false},
    {"SwipeSound", 0.25, false},
    {"CatchSound", 0.4, false},
    {"ReleaseSound", 0.4, false},
    {"CoinCollectionSound", 0.3, false},
    {"WalkThroughSound", 0.5, false},
    {"StepSound", 0.3, false},
}};

}  // namespace

const SoundClip& clipFor(std::string_view field) {
    static const SoundClip unknown{"", 0.0, false};
    for (const SoundClip& c : kClips)
        if (c.name == field) return c;
    return unknown;
}

// Which of the synthesised clips each sound plays.
constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kVoices{{
    {"MainMenuTitleTrack", "music_calm"},    {"GameplayTitleTrack", "music_upbeat"},
    {"ClickSound", "soft_click"},            {"PanelPopUpSound", "pop"},
    {"NotificationBarSound", "chime"},       {"GiphSelectionSound", "sparkle"},
    {"TimeClockSound", "tick"},              {"WrongClickedSound", "buzz"},
    {"RightClickedSound", "ding"},           {"GameCompletionSound", "fanfare"},
    {"GameFailureSound", "loss_sting"},      {"SwipeSound", "swish"},
    {"CatchSound", "clang"},                 {"ReleaseSound", "bubble_up"},
    {"CoinCollectionSound", "coin"},         {"WalkThroughSound", "whoosh"},
    {"StepSound", "footsteps"},
}};

void registerSoundClips(qb::Engine& e) {
    auto& clips = e.installServiceOnce<qb::ClipLibrary>();
    registerResultClips(clips);
    clips.alias(kResultLoopSource, kResultLoopClip);
    for (const auto& [sound, voice] : kVoices) clips.alias(std::string(sound), std::string(voice));
    // The game's own lengths, set after the aliases: the match's timings never depend on the synth.
    auto& audio = e.service<qb::AudioSystem>();
    for (const SoundClip& c : kClips) audio.setClipLength(std::string(c.name), c.seconds);
    audio.setClipLength(kResultLoopSource, 0.0);
    // The walk asks for its sound at every physics step: its steps go on at their own pace
    // instead of starting over fifty times a second (a drone).
    audio.setClipRunsOn("StepSound", true);
}
