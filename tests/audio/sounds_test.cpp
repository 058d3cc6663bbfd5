// Sounds: volumes under the mute switch, music that follows the scenes, the clock tick.
#include <functional>

#include "AudioFixture.h"

using namespace audio_test;

namespace {

TEST_F(AudioTest, TheBootSceneStartsTheMenuMusicAtFullVolume) {
    boot();
    ASSERT_TRUE(Sounds::Instance);
    EXPECT_TRUE(source("MainMenuTitleTrack").isPlaying());
    EXPECT_FALSE(source("GameplayTitleTrack").isPlaying());
    // The load applies the (unmuted) setting over the authored 0.4.
    for (auto& [name, member] : sourceFields()) EXPECT_EQ((sounds().*member)->volume, 1.0f) << name;
}

TEST_F(AudioTest, MutingSilencesEveryPresentSourceAndUnmutingGivesFullVolume) {
    leftOut = {"MainMenuTitleTrack", "SwipeSound", "StepSound"};
    boot();
    sounds().isMuted(true);
    for (auto& [name, member] : sourceFields()) {
        if (leftOut.count(name)) continue;
        EXPECT_EQ((sounds().*member)->volume, 0.0f) << name;
    }
    source("GameplayTitleTrack").setVolume(0.25f);
    sounds().isMuted(false);
    for (auto& [name, member] : sourceFields()) {
        if (leftOut.count(name)) continue;
        EXPECT_EQ((sounds().*member)->volume, 1.0f) << name;
    }
}

TEST_F(AudioTest, MutedBeforeBootStartsMuted) {
    prefs->setString("isMuted", "T");
    boot();
    EXPECT_TRUE(source("MainMenuTitleTrack").isPlaying()) << "muted music still runs, at volume 0";
    for (auto& [name, member] : sourceFields()) EXPECT_EQ((sounds().*member)->volume, 0.0f) << name;
}

TEST_F(AudioTest, MusicFollowsTheScenesAndSurvivesThem) {
    boot();
    qb::SoundSource& menu = source("MainMenuTitleTrack");
    qb::SoundSource& game = source("GameplayTitleTrack");

    engine.scenes().load("GamePlay");
    frames(1);
    ASSERT_TRUE(Sounds::Instance) << "Sounds survives the replacing load";
    EXPECT_FALSE(menu.isPlaying());
    EXPECT_TRUE(game.isPlaying());
    EXPECT_EQ(game.plays(), 1);

    // The match ends: the gameplay music stops and stays silent while the level scene loads.
    sounds().OnGameCompletionSound();
    EXPECT_FALSE(game.isPlaying());
    prefs->setString("isMuted", "T");   // switched elsewhere; the next load applies it
    engine.scenes().load("Level1", qb::LoadMode::Additive);
    frames(1);
    EXPECT_FALSE(game.isPlaying()) << "a level scene leaves the music as it is";
    EXPECT_FALSE(menu.isPlaying());
    EXPECT_EQ(game.volume, 0.0f) << "but re-applies the mute setting";

    // The next match reloads "GamePlay": the music starts again from its beginning.
    prefs->setString("isMuted", "F");
    engine.scenes().load("GamePlay");
    frames(1);
    EXPECT_TRUE(game.isPlaying());
    EXPECT_EQ(game.plays(), 2);
    EXPECT_EQ(game.volume, 1.0f);

    engine.scenes().load("Loading");   // the boot scene again: menu music back
    frames(1);
    EXPECT_TRUE(menu.isPlaying());
    EXPECT_FALSE(game.isPlaying());
}

TEST_F(AudioTest, TheClockTickSetsItsOwnVolumeEvenWhenMuted) {
    boot();
    sounds().isMuted(true);
    qb::SoundSource& clock = source("TimeClockSound");
    sounds().OnTimeClockSound(true, 1.0f);
    EXPECT_TRUE(clock.isPlaying());
    EXPECT_EQ(clock.volume, 1.0f) << "each tick request sets volume 1 again";
    sounds().UpdateSoundValues();
    EXPECT_EQ(clock.volume, 0.0f);
    sounds().OnTimeClockSound(true, 1.0f);
    sounds().OnTimeClockSound(false, 0.0f);   // the end of a match
    EXPECT_FALSE(clock.isPlaying());
    EXPECT_EQ(clock.volume, 0.0f);
}

TEST_F(AudioTest, TheWalkSoundRestartsOnEveryRequestAndHaltsOnFalse) {
    boot();
    qb::SoundSource& step = source("StepSound");
    for (int i = 0; i < 3; ++i) sounds().OnStepSound(true);
    EXPECT_EQ(step.plays(), 3) << "a playing effect restarts from its beginning";
    EXPECT_TRUE(step.isPlaying());
    sounds().OnStepSound(false);
    EXPECT_FALSE(step.isPlaying());
    EXPECT_TRUE(vibrations().empty());
}

TEST_F(AudioTest, ASceneLoadAfterDisablingIsNotHeard) {
    boot();
    sounds().setEnabled(false);
    engine.scenes().load("GamePlay");
    frames(1);
    EXPECT_TRUE(source("MainMenuTitleTrack").isPlaying());
    EXPECT_FALSE(source("GameplayTitleTrack").isPlaying());
    sounds().setEnabled(true);
    engine.scenes().load("GamePlay");
    frames(1);
    EXPECT_TRUE(source("GameplayTitleTrack").isPlaying());
}

}  // namespace

namespace {

// The names the dump and the scene builder use are the field names, in declaration order.
TEST(SoundFields, NamedAsTheFieldsInTheirOrder) {
    const auto expected = sourceFields();
    const auto& fields = Sounds::SourceFields();
    ASSERT_EQ(fields.size(), expected.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].name, expected[i].first) << i;
        EXPECT_EQ(fields[i].field, expected[i].second) << expected[i].first;
    }
}

// Each member once, in declaration order: with the names checked above, each name goes with
// its own member.
TEST_F(AudioTest, TheFieldTableTakesEachSourceMemberOnceInDeclarationOrder) {
    boot();
    const auto& fields = Sounds::SourceFields();
    for (size_t i = 1; i < fields.size(); ++i)
        EXPECT_TRUE(std::less<>()(&(sounds().*fields[i - 1].field), &(sounds().*fields[i].field))) << fields[i].name;
}

}  // namespace
