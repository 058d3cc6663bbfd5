#include "content/SoundClips.h"

#include <array>
#include <string>

#include "platform/audio/AudioSystem.h"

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
    {"GameFailureSound", 2.0, false},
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

void registerSoundClips(qb::Engine& e) {
    auto& audio = e.service<qb::AudioSystem>();
    for (const SoundClip& c : kClips) audio.setClipLength(std::string(c.name), c.seconds);
}
