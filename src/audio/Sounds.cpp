/*
 * Plays and halts the game's sounds on request, pairs some of them with a vibration, and picks the
 * music when a scene loads. Sources and the vibration object are looked up through handles at each
 * use, so a missing one is passed over silently. The mute setting is not cached: it is read from
 * the store whenever volumes are applied, and one table of member pointers lets that step reach
 * every source.
 */
#include "audio/Sounds.h"

#include "audio/Vibrations.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

qb::Handle<Sounds> Sounds::Instance;

namespace {

// Compared exactly, case included; a scene whose name differs falls through to the case that
// leaves the music alone.
constexpr const char* kBootScene = "Loading";
constexpr const char* kGamePlayScene = "GamePlay";

void play(const qb::Handle<qb::SoundSource>& source) {
    if (auto* s = source.get()) s->play();
}

void halt(const qb::Handle<qb::SoundSource>& source) {
    if (auto* s = source.get()) s->halt();
}

Vibrations* vibrations() { return Vibrations::Instance.get(); }

}  // namespace

bool Sounds::isMuted() const {
    // Without a store nothing can have been switched off: sound is on.
    auto* prefs = qb::engine().findService<qb::PrefsStore>();
    // Any stored string other than "T", an empty one included, counts as sound on.
    return prefs && prefs->getString(kMutedKey, "F") == "T";
}

void Sounds::isMuted(bool value) {
    // The store is written first because UpdateSoundValues() reads the setting back from it rather
    // than taking `value`.
    if (auto* prefs = qb::engine().findService<qb::PrefsStore>()) prefs->setString(kMutedKey, value ? "T" : "F");
    UpdateSoundValues();
}

// A new source needs a row here and a larger array size, here and in the header. With too few rows
// the last entries would hold null names and null member pointers, and the loop in
// UpdateSoundValues() would go through them.
const std::array<Sounds::SourceField, 17>& Sounds::SourceFields() {
    static const std::array<SourceField, 17> fields{{
        {"MainMenuTitleTrack", &Sounds::MainMenuTitleTrack},
        {"GameplayTitleTrack", &Sounds::GameplayTitleTrack},
        {"ClickSound", &Sounds::ClickSound},
        {"PanelPopUpSound", &Sounds::PanelPopUpSound},
        {"NotificationBarSound", &Sounds::NotificationBarSound},
        {"GiphSelectionSound", &Sounds::GiphSelectionSound},
        {"TimeClockSound", &Sounds::TimeClockSound},
        {"WrongClickedSound", &Sounds::WrongClickedSound},
        {"RightClickedSound", &Sounds::RightClickedSound},
        {"GameCompletionSound", &Sounds::GameCompletionSound},
        {"GameFailureSound", &Sounds::GameFailureSound},
        {"SwipeSound", &Sounds::SwipeSound},
        {"CatchSound", &Sounds::CatchSound},
        {"ReleaseSound", &Sounds::ReleaseSound},
        {"CoinCollectionSound", &Sounds::CoinCollectionSound},
        {"WalkThroughSound", &Sounds::WalkThroughSound},
        {"StepSound", &Sounds::StepSound},
    }};
    return fields;
}

// Muting only sets the volume to 0 and halts nothing, so music started while muted becomes audible
// at its current position once the setting is cleared. It also overwrites a volume set by
// OnTimeClockSound().
void Sounds::UpdateSoundValues() {
    const float v = isMuted() ? 0.0f : 1.0f;
    for (const SourceField& f : SourceFields())
        if (auto* s = (this->*f.field).get()) s->setVolume(v);
}

// One track is halted whenever the other starts, so the two never overlap after these loads.
// Volumes come last, which covers the track just started: in a muted game it ends this call at 0.
void Sounds::OnSceneLoaded(const std::string& scene, qb::LoadMode /*mode*/) {
    if (scene == kBootScene) {
        play(MainMenuTitleTrack);
        halt(GameplayTitleTrack);
    } else if (scene == kGamePlayScene) {
        halt(MainMenuTitleTrack);
        play(GameplayTitleTrack);
    }
    // Level scenes load beside the gameplay scene: the music goes on, only the mute is re-applied.
    UpdateSoundValues();
}

void Sounds::OnClickSound() {
    play(ClickSound);
    if (auto* v = vibrations()) v->OnLowVib();
}

void Sounds::OnSimplePanelPopUpSound() { play(PanelPopUpSound); }

void Sounds::OnNotificationBarSound() { play(NotificationBarSound); }

void Sounds::OnGiphSelectionSound() {
    play(GiphSelectionSound);
    if (auto* v = vibrations()) v->OnMediumVib();
}

// The volume is set before playing so that the tick starts at the requested level; for example
// (true, 0.5) plays at half volume even if the source was at 0.
void Sounds::OnTimeClockSound(bool flag, float volume) {
    auto* s = TimeClockSound.get();
    if (!s) return;
    // The tick's own volume, as asked: a muted game still hears the clock until the next
    // UpdateSoundValues().
    s->setVolume(volume);
    if (flag) s->play();
    else s->halt();
}

void Sounds::OnWrongClickedSound() {
    play(WrongClickedSound);
    if (auto* v = vibrations()) v->OnMediumVib();
}

void Sounds::OnRightClickedSound() {
    play(RightClickedSound);
    if (auto* v = vibrations()) v->OnHighVib();
}

// The halted gameplay track stays silent until the gameplay scene is loaded again, since only
// OnSceneLoaded() starts it. The same holds after a failure.
void Sounds::OnGameCompletionSound() {
    halt(GameplayTitleTrack);
    play(GameCompletionSound);
    if (auto* v = vibrations()) v->OnHighVib();
}

void Sounds::OnGameFailureSound() {
    halt(GameplayTitleTrack);
    play(GameFailureSound);
    if (auto* v = vibrations()) v->OnHighVib();
}

void Sounds::OnSwipeSound() { play(SwipeSound); }

void Sounds::OnCatchSound() {
    play(CatchSound);
    if (auto* v = vibrations()) v->OnMediumVib();
}

void Sounds::OnReleaseSound() {
    play(ReleaseSound);
    if (auto* v = vibrations()) v->OnMediumVib();
}

void Sounds::OnCoinCollectionSound() {
    play(CoinCollectionSound);
    if (auto* v = vibrations()) v->OnLowVib();
}

void Sounds::OnWalkThroughSound() { play(WalkThroughSound); }

// Each call with true starts the sound from the beginning, so it suits a change between walking
// and standing, not a call on every frame.
void Sounds::OnStepSound(bool flag) {
    if (flag) play(StepSound);
    else halt(StepSound);
}

void Sounds::onEnable() {
    // Listening from the enable on hears the boot scene's own load, right after creation.
    sceneListener_ = qb::engine().scenes().addLoadedListener(
        *this, [this](const std::string& name, qb::LoadMode mode) { OnSceneLoaded(name, mode); });
}

// Clearing the id makes a second disable harmless, and the next enable registers a new listener.
void Sounds::onDisable() {
    if (sceneListener_) qb::engine().scenes().removeLoadedListener(sceneListener_);
    sceneListener_ = 0;
}

// `Instance` is set here and not in onEnable(), so callers find no instance until the start has
// run. Keeping the object across loads keeps its listener in place for the scenes that follow.
void Sounds::onStart() {
    Instance = this;
    qb::engine().keepAcrossLoads(gameObject());
}
