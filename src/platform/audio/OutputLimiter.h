#pragma once
// The output's limiter: keeps the whole mix of every sound under a ceiling, so that music and
// effects sounding together never clip. A sample that would go over the ceiling pulls the gain
// down at once (to exactly what keeps it under); the gain then comes back toward 1 with the
// release time. Below the ceiling, with the gain back at 1, the mix passes unchanged.
//
// Recipe (the mixer does this on its output, in float):
//   OutputLimiter limiter(synth::kSampleRate, /*channels*/ 1);
//   limiter.process(samples, count);           // interleaved frames, in place
//
// Limits: no look-ahead (the first loud sample is turned down, not its approach); one gain for
// all channels of a frame; not for use from two threads at once.
#include <cstddef>

namespace qb {

class OutputLimiter {
public:
    static constexpr float kCeiling = 0.89f;          // -1 dB of full scale
    static constexpr float kReleaseSeconds = 0.25f;   // the gain's way back to 1 (time constant)

    explicit OutputLimiter(int sampleRate, int channels = 1);

    // `samples` holds `count` floats: frames of `channels` samples each.
    void process(float* samples, size_t count);
    float gain() const { return gain_; }

private:
    int channels_;
    float recovery_;   // the share of the way back to 1 made per frame
    float gain_ = 1.0f;
};

}  // namespace qb
