// Sound sources on SDL_mixer channels, on SDL's silent "dummy" device (a real mixer, no
// speakers), and with no device at all.
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL_mixer.h>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/MixerAudio.h"
#include "../support/SetUpEngine.h"

namespace {

// Sound sources are played through a mixer service, and the outcome is read back from SDL_mixer
// itself by the channel number the service reports. Each test builds its own engine for a named
// audio driver and hangs its sources on new objects. Engine frames are run where a change or the
// end of a clip needs time to pass.
struct Fixture {
    test_support::SetUpEngine engine;
    qb::MixerAudio* mixer = nullptr;
    explicit Fixture(const char* driver) {
        // Set before the mixer is built, because SDL picks its driver from this variable when
        // audio is initialised. The 1 replaces a value already in the environment, such as the one
        // an earlier fixture left.
        setenv("SDL_AUDIODRIVER", driver, 1);
        mixer = &engine.installService(std::make_unique<qb::MixerAudio>(engine));
    }
    qb::SoundSource& source(const char* name, const char* clip, bool loop = false) {
        auto& s = engine.createObject(name).add<qb::SoundSource>();
        s.clip = clip;
        s.loop = loop;
        return s;
    }
};

TEST(MixerAudio, EachSourcePlaysOnItsOwnChannelWithItsVolume) {
    Fixture f("dummy");
    ASSERT_TRUE(f.mixer->hasDevice()) << f.mixer->problem();
    auto& click = f.source("Click", "click");
    auto& music = f.source("Music", "music_calm", true);
    music.volume = 0.5f;
    music.play();   // the long clip first: making it takes longer than the click lasts
    click.play();
    const int a = f.mixer->channelOf(click), b = f.mixer->channelOf(music);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(Mix_Playing(a));
    EXPECT_TRUE(Mix_Playing(b));
    // A volume of -1 only asks and changes nothing; 0.5 of SDL_mixer's 128 steps is 64.
    EXPECT_EQ(Mix_Volume(b, -1), MIX_MAX_VOLUME / 2);
    music.setVolume(0.0f);
    EXPECT_EQ(Mix_Volume(b, -1), 0);
    click.play();   // restarts on the same channel
    EXPECT_EQ(f.mixer->channelOf(click), a);
    click.halt();
    EXPECT_FALSE(Mix_Playing(a));
    EXPECT_TRUE(Mix_Playing(b));
}

TEST(MixerAudio, ASwitchedOffOrDestroyedSourceFallsSilent) {
    Fixture f("dummy");
    ASSERT_TRUE(f.mixer->hasDevice()) << f.mixer->problem();
    auto& music = f.source("Music", "music_upbeat", true);
    auto& other = f.source("Other", "music_calm", true);
    music.play();
    other.play();
    const int m = f.mixer->channelOf(music), o = f.mixer->channelOf(other);
    music.gameObject().setActive(false);
    // Switching off is checked after a frame has run, while the destroyed source below must be
    // silent with no frame in between.
    f.engine.frame(1.0 / 60);
    EXPECT_FALSE(Mix_Playing(m));
    f.engine.destroy(other.gameObject());
    EXPECT_FALSE(Mix_Playing(o));
    // Its channel goes to the next source.
    auto& next = f.source("Next", "coin");
    next.play();
    EXPECT_EQ(f.mixer->channelOf(next), o);
}

TEST(MixerAudio, WithoutADeviceEverythingIsSilentAndStillTimed) {
    Fixture f("no_such_audio_driver");
    EXPECT_FALSE(f.mixer->hasDevice());
    EXPECT_FALSE(f.mixer->problem().empty());
    auto& coin = f.source("Coin", "coin");
    coin.play();
    coin.setVolume(0.3f);
    EXPECT_TRUE(coin.isPlaying());
    EXPECT_EQ(f.mixer->channelOf(coin), -1);
    // 30 frames of 1/60 s make 0.5 s, enough to outlast the clip.
    for (int i = 0; i < 30; ++i) f.engine.frame(1.0 / 60);
    EXPECT_FALSE(coin.isPlaying());   // the clip's 0.36 s are over
    coin.halt();
}

}  // namespace
