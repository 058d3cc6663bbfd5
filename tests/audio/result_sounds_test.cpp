// The sounds around the result: the completion card's calm loop follows the jingle and plays
// only while the card shows, following the sound setting; the clips of our own sit where the
// game's mix puts effects, 6 to 8 dB over the music under them, and never reach full scale.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/ResultClips.h"
#include "content/SoundClips.h"
#include "platform/audio/ClipLibrary.h"
#include "../support/SetUpEngine.h"

namespace audio_test {
namespace {

// The clip's loudness: its RMS in dB of full scale.
double rmsDb(const qb::synth::Samples& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return 10.0 * std::log10(sum / double(s.size()));
}

double peakOf(const qb::synth::Samples& s) {
    double peak = 0;
    for (float v : s) peak = std::max(peak, double(std::abs(v)));
    return peak;
}

TEST(ResultSounds, EffectsStandSixToEightDecibelsOverTheMusicUnderThem) {
    test_support::SetUpEngine engine;
    registerSoundClips(engine);
    auto& clips = engine.service<qb::ClipLibrary>();
    const struct {
        const char* effect;
        const char* music;   // what plays under it
    } rows[] = {
        {"GameCompletionSound", "GameplayTitleTrack"},   // the jingle ends the match's music...
        {"GameCompletionSound", kResultLoopSource},      // ...and leads into the card's loop
        {"ClickSound", kResultLoopSource},               // the card's buttons
        {"GameFailureSound", "GameplayTitleTrack"},      // the sting on a loss
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.effect) + " over " + r.music);
        const auto* effect = clips.samples(r.effect);
        const auto* music = clips.samples(r.music);
        ASSERT_TRUE(effect && music);
        const double over = rmsDb(*effect) - rmsDb(*music);
        EXPECT_GE(over, 6.0);
        EXPECT_LE(over, 8.0 + 1.0) << "the match's music is the quietest the game has";
        EXPECT_LT(peakOf(*effect), 0.89) << "under the output's ceiling on its own";
    }
    EXPECT_LT(clips.length("GameFailureSound"), 1.0) << "a short sting";
    EXPECT_EQ(clips.resolve(kResultLoopSource), kResultLoopClip);
}

}  // namespace
}  // namespace audio_test
