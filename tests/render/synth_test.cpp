// The synthesiser and the clip library: exact lengths, envelopes that start and end silent,
// fixed noise, and clip lengths the audio system knows without a sound device.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Synth.h"
#include "../support/SetUpEngine.h"

namespace {

using namespace qb::synth;

TEST(Synth, EnvelopesRiseDecayHoldAndEndSilent) {
    // A rise of 0.1 s, a fall of 0.2 s to the level 0.5, and a release over the last 0.1 s. In a
    // sound of 1 s, 0.2 is halfway down the fall (0.75) and 0.95 is halfway through the release
    // (0.25).
    const Envelope env{0.1f, 0.2f, 0.5f, 0.1f};
    const struct {
        float t, level;
    } rows[] = {{0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.2f, 0.75f}, {0.3f, 0.5f},
                {0.6f, 0.5f}, {0.95f, 0.25f}, {1.0f, 0.0f}, {-0.1f, 0.0f}};
    for (const auto& r : rows) EXPECT_NEAR(envelopeAt(env, r.t, 1.0f), r.level, 1e-4f) << r.t;
}

TEST(Synth, SoundsHaveExactLengthsAndStayInRange) {
    const Samples a = tone(440, 0.25f, Wave::Square, {}, 1.0f);
    EXPECT_EQ(a.size(), size_t(kSampleRate / 4));
    EXPECT_EQ(a.back(), 0.0f);
    const Samples seq = sequence({{60, 1}, {-1, 0.5f}, {64, 2.5f}}, 120, Wave::Triangle, {});
    // The entries last 1 + 0.5 + 2.5 = 4 beats, which at 120 a minute is 2 s. The one with -1
    // takes up its time like the others.
    EXPECT_EQ(seq.size(), size_t(2.0f * kSampleRate));
    Samples mix = tone(220, 0.1f, Wave::Saw, {}, 1.0f);
    // Mixing in past the end lengthens the sound: 0.2 s of noise starting at 0.05 s turns 0.1 s
    // into 0.25 s.
    mixInto(mix, noise(0.2f, {}, 1.0f, 7), 0.05f);
    EXPECT_NEAR(seconds(mix), 0.25f, 1.0f / kSampleRate);
    normalize(mix, 0.5f);
    float peak = 0;
    for (float v : mix) peak = std::max(peak, std::abs(v));
    EXPECT_NEAR(peak, 0.5f, 1e-5f);
}

TEST(Synth, NoiseIsFixedBySeed) {
    EXPECT_EQ(noise(0.05f, {}, 1.0f, 3, 0.5f), noise(0.05f, {}, 1.0f, 3, 0.5f));
    // Only the seed differs between these two, so the difference can come from nothing else.
    EXPECT_NE(noise(0.05f, {}, 1.0f, 3), noise(0.05f, {}, 1.0f, 4));
}

TEST(ClipLibrary, StockClipsAreKnownToTheAudioSystemAtTheirTrueLength) {
    test_support::SetUpEngine engine;
    auto& clips = engine.installServiceOnce<qb::ClipLibrary>();
    auto& audio = engine.service<qb::AudioSystem>();
    const std::vector<std::string> effects = {"click", "pop", "chime", "sparkle", "tick", "buzz", "ding", "fanfare",
                                              "sad_trombone", "swish", "clang", "bubble_up", "coin", "whoosh", "thud"};
    for (const auto& name : effects) {
        ASSERT_TRUE(clips.has(name)) << name;
        EXPECT_GT(clips.length(name), 0.04) << name;
        EXPECT_LT(clips.length(name), 2.0) << name;
        // The audio system is given no lengths by this test; it has to learn them through the
        // library.
        EXPECT_EQ(audio.clipLength(name), clips.length(name)) << name;
        const Samples* s = clips.samples(name);
        ASSERT_TRUE(s) << name;
        // Half a sample is added so that a product just below a whole number is rounded and not
        // cut down by one.
        EXPECT_EQ(s->size(), size_t(clips.length(name) * kSampleRate + 0.5)) << name;
        float peak = 0;
        for (float v : *s) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.05f) << name << " is audible";
        EXPECT_LE(peak, 1.0f) << name;
    }
    for (const char* music : {"music_calm", "music_upbeat"}) {
        EXPECT_GT(clips.length(music), 10.0) << music;
        EXPECT_EQ(audio.clipLength(music), clips.length(music));
    }
}

TEST(ClipLibrary, ASourcePlaysForItsClipsLengthAndANewClipReplacesTheOld) {
    test_support::SetUpEngine engine;
    auto& clips = engine.installServiceOnce<qb::ClipLibrary>();
    clips.registerClip("beep", tone(1000, 0.5f, Wave::Sine, {}));
    auto& src = engine.createObject("Beeper").add<qb::SoundSource>();
    src.clip = "beep";
    src.play();
    // 29 frames are 0.483 s, just short of the clip's 0.5 s; two more make 0.517 s.
    for (int i = 0; i < 29; ++i) engine.frame(1.0 / 60);
    EXPECT_TRUE(src.isPlaying());
    engine.frame(1.0 / 60);
    engine.frame(1.0 / 60);   // half a second of frames, give or take a rounding
    EXPECT_FALSE(src.isPlaying());
    const uint64_t v = clips.version("beep");
    clips.registerClip("beep", tone(1000, 0.1f, Wave::Sine, {}));
    // Only a difference is required: the version says that the samples under a name have changed,
    // not by how much.
    EXPECT_NE(clips.version("beep"), v);
    EXPECT_NEAR(engine.service<qb::AudioSystem>().clipLength("beep"), 0.1, 1e-6);
}

TEST(ClipLibrary, AnAliasPlaysItsTargetAndKeepsTheGamesLength) {
    test_support::SetUpEngine engine;
    auto& audio = engine.service<qb::AudioSystem>();
    auto& clips = engine.installServiceOnce<qb::ClipLibrary>();
    // Set before the alias is made, so the test would notice if the alias overwrote it with the
    // coin's length.
    audio.setClipLength("CoinCollectionSound", 0.3);   // the game's own length for its source
    clips.alias("CoinCollectionSound", "coin");
    EXPECT_TRUE(clips.has("CoinCollectionSound"));
    // The pointers are equal, not just the contents: an alias shares its target's samples.
    EXPECT_EQ(clips.samples("CoinCollectionSound"), clips.samples("coin"));
    EXPECT_EQ(clips.version("CoinCollectionSound"), clips.version("coin"));
    EXPECT_DOUBLE_EQ(audio.clipLength("CoinCollectionSound"), 0.3);
    // A clip of its own under that name ends the alias.
    clips.registerClip("CoinCollectionSound", tone(500, 0.2f, Wave::Sine, {}));
    EXPECT_NE(clips.samples("CoinCollectionSound"), clips.samples("coin"));
    EXPECT_FALSE(clips.has("nothing"));
    // A released stock clip is made again, the same.
    const Samples coin = *clips.samples("coin");
    // The samples were copied beforehand because the old pointer cannot be relied on after a
    // release. Contents are compared, not addresses.
    clips.release("coin");
    EXPECT_EQ(*clips.samples("coin"), coin);
    EXPECT_EQ(clips.samples("nothing"), nullptr);
}

}  // namespace
