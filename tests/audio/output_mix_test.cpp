// The output: the limiter that keeps the mix under full scale, and the real mixer heard through
// SDL's "disk" device (a file of what the speakers would get): loud sounds together never clip,
// and the walk's sound, asked for at every physics step, comes out as steps, not a drone.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../support/ScratchFolder.h"
#include "Levels.h"
#include "content/SoundClips.h"
#include "platform/audio/MixerAudio.h"
#include "platform/audio/Synth.h"
#include "platform/audio/OutputLimiter.h"
#include "platform/audio/SoundSource.h"
#include "../support/SetUpEngine.h"

namespace audio_test {
namespace {

constexpr int kRate = qb::synth::kSampleRate;
constexpr float kCeiling = qb::OutputLimiter::kCeiling;

std::vector<float> sine(float amplitude, float seconds, float hz = 220.0f) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = amplitude * std::sin(6.2831853f * hz * float(i) / kRate);
    return s;
}

TEST(OutputLimiter, QuietPassesUnchangedLoudStaysUnderTheCeilingThenLetsGo) {
    qb::OutputLimiter limiter(kRate);
    std::vector<float> quiet = sine(0.5f, 0.2f);
    const std::vector<float> quietIn = quiet;
    limiter.process(quiet.data(), quiet.size());
    EXPECT_EQ(quiet, quietIn) << "under the ceiling nothing changes";

    std::vector<float> loud = sine(2.5f, 0.5f);   // music and effects together, far over full scale
    limiter.process(loud.data(), loud.size());
    EXPECT_LE(peakOf(loud), kCeiling + 1e-6);
    EXPECT_GT(peakOf(loud), kCeiling - 0.01) << "as loud as it may be";

    std::vector<float> after = sine(0.5f, 2.0f);   // the loud part is over
    limiter.process(after.data(), after.size());
    const size_t last = after.size() - static_cast<size_t>(0.2f * kRate);
    EXPECT_NEAR(peakOf(after, last), 0.5, 0.01) << "the gain is back at 1 within two seconds";
    EXPECT_GT(limiter.gain(), 0.99f);
}

TEST(OutputLimiter, OneGainForBothChannelsOfAFrame) {
    qb::OutputLimiter limiter(kRate, 2);
    std::vector<float> frames = {1.78f, 0.5f, -1.78f, -0.5f};
    limiter.process(frames.data(), frames.size());
    EXPECT_NEAR(frames[0], kCeiling, 1e-6);
    EXPECT_NEAR(frames[1], 0.5f * kCeiling / 1.78f, 1e-6) << "the quiet side keeps its share";
    EXPECT_LE(std::abs(frames[2]), kCeiling + 1e-6);
}

// The real mixer on SDL's disk device: every frame of the engine is a frame of real time, so
// the sounds come out as a player would hear them.
class DiskOutput : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    void TearDown() override { unsetenv("SDL_DISKAUDIOFILE"); }

    // What the device got, as float samples (the mixer hands it float).
    std::vector<float> heard() const {
        std::ifstream in(file_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<float> out(bytes.size() / sizeof(float));
        std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
        return out;
    }
    // Frames paced against one start, so a busy machine that wakes a sleep late does not
    // stretch the real time the device plays for beyond the game time the frames passed.
    static void realFrames(qb::Engine& e, int n) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) {
            e.frame(1.0 / 60);
            std::this_thread::sleep_until(start + std::chrono::microseconds(16667) * (i + 1));
        }
    }
    static qb::SoundSource& source(qb::Engine& e, const char* clip, bool loop = false) {
        auto& s = e.createObject(clip).add<qb::SoundSource>();
        s.clip = clip;
        s.loop = loop;
        return s;
    }

    test_support::ScratchFolder folder_{"quorbel-output"};
    std::string file_ = (folder_.path() / "speakers.raw").string();
};

TEST_F(DiskOutput, LoudSoundsTogetherNeverClip) {
    {
        test_support::SetUpEngine engine;
        registerSoundClips(engine);
        auto& mixer = engine.installService(std::make_unique<qb::MixerAudio>(engine));
        ASSERT_TRUE(mixer.hasDevice()) << mixer.problem();
        mixer.preload();
        // The end of a won match: music, fanfare, the last catch, a coin and the clock at once.
        for (const char* clip : {"GameplayTitleTrack", "GameCompletionSound", "CatchSound", "CoinCollectionSound",
                                 "TimeClockSound", "ReleaseSound"})
            source(engine, clip, clipFor(clip).loop).play();
        realFrames(engine, 30);
    }
    const std::vector<float> out = heard();
    ASSERT_GT(out.size(), size_t(kRate / 4));
    EXPECT_GT(peakOf(out), 0.5) << "the sounds were heard";
    EXPECT_LE(peakOf(out), kCeiling + 1e-5) << "the limiter holds the sum under full scale";
}

// The walk asks for its sound at every physics step, as the steered character does.
class Walker : public qb::Component {
public:
    qb::Handle<qb::SoundSource> steps;
    void onPhysicsStep() override {
        if (auto* s = steps.get()) s->play();
    }
};

TEST_F(DiskOutput, TheWalkAskedForAtEveryStepSoundsAsSteps) {
    {
        test_support::SetUpEngine engine;
        registerSoundClips(engine);
        auto& mixer = engine.installService(std::make_unique<qb::MixerAudio>(engine));
        ASSERT_TRUE(mixer.hasDevice()) << mixer.problem();
        mixer.preload();
        auto& steps = source(engine, "StepSound");
        engine.createObject("Walker").add<Walker>().steps = &steps;
        realFrames(engine, 72);   // 1.2 s of walking
        steps.halt();
        realFrames(engine, 6);
    }
    const Bursts b = burstsOf(heard(), kRate);
    // 3.6 steps a second; the device's buffers and the frames' timing give or take one.
    EXPECT_GE(b.count, 4);
    EXPECT_LE(b.count, 6);
    EXPECT_LE(b.longestSeconds, 0.1) << "each step short";
    EXPECT_LE(b.soundingShare, 0.4) << "quiet between the steps, not a drone";
}

}  // namespace
}  // namespace audio_test
