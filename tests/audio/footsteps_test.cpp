// The walk's sound: short soft steps at the walking cadence, well under the gameplay music.
#include <gtest/gtest.h>

#include "Levels.h"
#include "content/SoundClips.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Engine.h"
#include "../support/SetUpEngine.h"

namespace audio_test {
namespace {

TEST(Footsteps, TwoShortSoftStepsAStrideUnderTheMusic) {
    test_support::SetUpEngine engine;
    registerSoundClips(engine);
    auto& clips = engine.service<qb::ClipLibrary>();
    const std::vector<float> steps = *clips.samples("StepSound");
    const std::vector<float> music = *clips.samples("GameplayTitleTrack");
    const int rate = qb::synth::kSampleRate;

    const Bursts b = burstsOf(steps, rate);
    EXPECT_EQ(b.count, 2) << "a left and a right step";
    EXPECT_LE(b.longestSeconds, 0.08) << "short steps";
    EXPECT_LE(b.soundingShare, 0.3) << "quiet between the steps";
    EXPECT_NEAR(qb::synth::seconds(steps), 2.0 / 3.6, 1e-3) << "a stride at 3.6 steps a second";

    // Heard over a whole stride, as a walk goes on: well under the music.
    EXPECT_LT(dbfs(rmsOf(steps)), dbfs(rmsOf(music)) - 12.0);
    EXPECT_LT(dbfs(peakOf(steps)), dbfs(peakOf(music)) - 6.0);
    EXPECT_TRUE(engine.service<qb::AudioSystem>().clipRunsOn("StepSound")) << "asked for every step, it runs on";
    EXPECT_EQ(clipFor("StepSound").seconds, 0.3) << "the game's own length for the walk stays";
}

}  // namespace
}  // namespace audio_test
