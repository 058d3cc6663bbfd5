#pragma once
// Loudness of mono float sound for the audio tests: peak and RMS in dB of full scale, and the
// bursts of a track (its sounding stretches, by 5 ms windows).
#include <algorithm>
#include <cmath>
#include <vector>

namespace audio_test {

inline double dbfs(double v) { return v > 0 ? 20.0 * std::log10(v) : -200.0; }

inline double peakOf(const std::vector<float>& s, size_t from = 0, size_t to = ~size_t(0)) {
    double p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, double(std::abs(s[i])));
    return p;
}

inline double rmsOf(const std::vector<float>& s, size_t from = 0, size_t to = ~size_t(0)) {
    to = std::min(to, s.size());
    if (to <= from) return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

// The stretches of 5 ms windows louder than a tenth of the loudest window's RMS.
struct Bursts {
    int count = 0;
    double longestSeconds = 0;
    double soundingShare = 0;   // of all windows, those that sound
};

inline Bursts burstsOf(const std::vector<float>& s, int sampleRate) {
    const size_t window = static_cast<size_t>(sampleRate / 200);
    std::vector<double> levels;
    for (size_t at = 0; at + window <= s.size(); at += window) levels.push_back(rmsOf(s, at, at + window));
    Bursts b;
    if (levels.empty()) return b;
    const double loudest = *std::max_element(levels.begin(), levels.end());
    if (loudest <= 0) return b;
    int run = 0, sounding = 0;
    for (double l : levels) {
        if (l > loudest * 0.1) {
            if (run == 0) ++b.count;
            ++run;
            ++sounding;
            b.longestSeconds = std::max(b.longestSeconds, run * 0.005);
        } else {
            run = 0;
        }
    }
    b.soundingShare = double(sounding) / double(levels.size());
    return b;
}

}  // namespace audio_test
