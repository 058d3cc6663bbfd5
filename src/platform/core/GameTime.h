#pragma once
// Game time, kept exact.
//
// Time is counted in ticks of 1/705,600,000 s. That unit divides evenly by every common frame
// rate (24, 25, 30, 48, 50, 60, 72, 90, 120, 144, 240 fps) and by the 0.02 s physics step, so
// 60 frames at 60 fps are exactly one second on every machine and waits land on the right frame.
// Seconds given by callers are rounded to whole microseconds first, so a float 0.3f and a
// double 0.3 both mean exactly 0.3 s.
#include <cmath>
#include <cstdint>

namespace qb {

using Ticks = int64_t;
inline constexpr Ticks kTicksPerSecond = 705'600'000;
inline constexpr Ticks kPhysicsStep = kTicksPerSecond / 50;   // 0.02 s
inline constexpr Ticks kMaxFrame = kTicksPerSecond / 3;       // frame times are clamped to 1/3 s

inline Ticks secondsToTicks(double seconds) {
    const long long micros = std::llround(seconds * 1e6);
    // 705.6 ticks per microsecond: multiply before dividing so whole milliseconds stay exact.
    return static_cast<Ticks>(micros) * 7056 / 10;
}
inline double ticksToSeconds(Ticks t) { return static_cast<double>(t) / static_cast<double>(kTicksPerSecond); }
// The duration of one frame at `fps` frames per second, exact for the rates above.
inline Ticks frameTicks(double fps) { return static_cast<Ticks>(std::llround(static_cast<double>(kTicksPerSecond) / fps)); }

}  // namespace qb
