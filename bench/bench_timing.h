#pragma once
// Wall-clock helpers shared by the benchmark programs: a steady clock, microseconds since a
// start, and the median and percentiles of a set of figures.
//
// Recipe:  const auto t0 = benchtime::Clock::now(); work(); blocks.push_back(benchtime::microsSince(t0));
//          printf("%.1f us", benchtime::median(blocks));
// For benchmarks only, never for game logic. Medians, not means: other programs share the machine.
#include <algorithm>
#include <chrono>
#include <vector>

namespace benchtime {

using Clock = std::chrono::steady_clock;

inline double microsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

/// The middle value (the mean of the two middle ones for an even count); 0 for none.
inline double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

/// The value below which a fraction `q` (0..1) of the figures lie (nearest rank); 0 for none.
inline double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const double rank = q * static_cast<double>(v.size()) - 1.0;
    const size_t i = rank <= 0.0 ? 0 : std::min(v.size() - 1, static_cast<size_t>(rank + 0.999999));
    return v[i];
}

}  // namespace benchtime
