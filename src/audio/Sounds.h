#pragma once
// Sounds: every sound source of the game (two music tracks, fifteen effects) and one operation
// per game event. Lives in the boot scene and survives every later scene load.
//
// Recipe (the boot scene builder):
//   auto& sounds = object.add<Sounds>();
//   sounds.ClickSound = clickObject.add<qb::SoundSource>();   // any source may stay absent
//   ...
// Callers: `if (auto* s = Sounds::Instance.get()) s->OnCatchSound();`
//
// What it does: each operation plays (from the beginning, restarting a playing source) or
// halts its source when that source is present, and then asks `Vibrations` for the matching
// vibration when a `Vibrations` instance exists. After every scene load it switches the music
// by the loaded scene's name ("Loading": menu music, "GamePlay": gameplay music, anything else:
// unchanged) and applies the mute setting to every source.
//
// The mute setting `isMuted` lives in the preferences store under "isMuted" as "T" or "F"; it
// is read from the store on every use. Writing it stores the string and applies it at once.
//
// Limits: no duplicate check (a second Sounds takes over `Instance`); volumes are either 0 or
// 1 after every UpdateSoundValues(), whatever was authored; the clock tick sets its own volume
// (see OnTimeClockSound).
#include <array>
#include <string>

#include "platform/audio/SoundSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Scenes.h"

class Sounds : public qb::Component {
public:
    // The single instance; set when the behaviour starts.
    static qb::Handle<Sounds> Instance;

    // Sound sources, authored; each may be absent. The order is the order volumes are applied.
    qb::Handle<qb::SoundSource> MainMenuTitleTrack;    // menu music, while the boot scene shows
    qb::Handle<qb::SoundSource> GameplayTitleTrack;    // gameplay music, during a match
    qb::Handle<qb::SoundSource> ClickSound;            // button click
    qb::Handle<qb::SoundSource> PanelPopUpSound;       // a panel opens
    qb::Handle<qb::SoundSource> NotificationBarSound;  // a notice bar is shown
    qb::Handle<qb::SoundSource> GiphSelectionSound;    // a selection effect
    qb::Handle<qb::SoundSource> TimeClockSound;        // the match clock's tick
    qb::Handle<qb::SoundSource> WrongClickedSound;     // a refused choice
    qb::Handle<qb::SoundSource> RightClickedSound;     // an accepted choice
    qb::Handle<qb::SoundSource> GameCompletionSound;   // match won
    qb::Handle<qb::SoundSource> GameFailureSound;      // match lost
    qb::Handle<qb::SoundSource> SwipeSound;            // a panel slides in or out
    qb::Handle<qb::SoundSource> CatchSound;            // a character is caught
    qb::Handle<qb::SoundSource> ReleaseSound;          // a character is freed
    qb::Handle<qb::SoundSource> CoinCollectionSound;   // a pickup is collected
    qb::Handle<qb::SoundSource> WalkThroughSound;      // a walk-through zone is crossed
    qb::Handle<qb::SoundSource> StepSound;             // the walk sound of the player's character

    static constexpr const char* kMutedKey = "isMuted";

    // Every sound source field with its name, in declaration order (for UpdateSoundValues, the
    // scene builder and the driver's dump, which keys the sources by these names).
    struct SourceField {
        const char* name;
        qb::Handle<qb::SoundSource> Sounds::*field;
    };
    static const std::array<SourceField, 17>& SourceFields();

    // The stored mute setting: true only for exactly "T" ("F" when absent).
    bool isMuted() const;
    // Stores "T" or "F", then UpdateSoundValues().
    void isMuted(bool value);

    // Every present source's volume = 0 when muted, else 1 (music included).
    void UpdateSoundValues();

    // Music by scene name, then UpdateSoundValues(). Heard after every scene load while enabled.
    void OnSceneLoaded(const std::string& scene, qb::LoadMode mode);

    void OnClickSound();                       // click; low vibration
    void OnSimplePanelPopUpSound();            // panel pop-up
    void OnNotificationBarSound();             // notice bar
    void OnGiphSelectionSound();               // selection; medium vibration
    // Clock source: volume = `volume` (0..1, used as given, not combined with the mute
    // setting), then play when `flag`, halt when not.
    void OnTimeClockSound(bool flag, float volume);
    void OnWrongClickedSound();                // refused choice; medium vibration
    void OnRightClickedSound();                // accepted choice; high vibration
    void OnGameCompletionSound();              // halts the gameplay music; high vibration
    void OnGameFailureSound();                 // halts the gameplay music; high vibration
    void OnSwipeSound();                       // panel slide
    void OnCatchSound();                       // medium vibration
    void OnReleaseSound();                     // medium vibration
    void OnCoinCollectionSound();              // low vibration
    void OnWalkThroughSound();                 // walk-through zone
    void OnStepSound(bool flag);               // play when `flag`, halt when not

    void onEnable() override;
    void onDisable() override;
    void onStart() override;

private:
    int sceneListener_ = 0;   // the scene-loaded listener while enabled, 0 when none
};
