/*
 * Holds a wall clock's local time between two fixed ends, both included.
 */
#include "app/sim/ClockRange.h"

#include <chrono>

namespace qb::sim {
namespace {

// Dereferences the parse result unchecked, so pass only text that parseLocalIso accepts.
std::chrono::local_seconds limit(const char* iso) { return *parseLocalIso(iso).time; }

}  // namespace

bool clockInRange(const WallClock& clock) {
    const auto now = clock.nowLocal();
    return now >= limit(kEarliestClock) && now <= limit(kLatestClock);
}

bool clockStaysInRange(const WallClock& clock, double seconds) {
    const double left = static_cast<double>((limit(kLatestClock) - clock.nowLocal()).count());
    return seconds <= left;
}

}  // namespace qb::sim
