/*
 * Multiplies interleaved frames in place by one gain, which drops at once for a loud frame and
 * creeps back toward 1 afterwards. The gain carries over between calls, so a stream may come in
 * blocks.
 */
#include "platform/audio/OutputLimiter.h"

#include <algorithm>
#include <cmath>

namespace qb {

OutputLimiter::OutputLimiter(int sampleRate, int channels)
    : channels_(std::max(1, channels)),
      recovery_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRate))))) {}

void OutputLimiter::process(float* samples, size_t count) {
    const size_t frameSize = static_cast<size_t>(channels_);
    for (size_t at = 0; at + frameSize <= count; at += frameSize) {
        float loudest = 0.0f;
        for (size_t c = 0; c < frameSize; ++c) loudest = std::max(loudest, std::abs(samples[at + c]));
        // Back toward 1, unless this frame needs less.
        float g = gain_ + (1.0f - gain_) * recovery_;
        // A peak of 1.78 at gain 1 sets the gain to 0.5.
        if (loudest * g > kCeiling) g = kCeiling / loudest;
        for (size_t c = 0; c < frameSize; ++c) samples[at + c] *= g;
        gain_ = g;
    }
}

}  // namespace qb
