#pragma once
// The one shared random generator of the game.
//
// A fixed algorithm of our own (xoshiro128** seeded through splitmix64), so that the same seed
// and the same calls give the same numbers on every machine and standard library.
//   range(int lo, int hi)     whole numbers lo <= n < hi; a `hi` not above `lo` gives `lo`
//   range(float lo, float hi) lo <= x <= hi, both ends reachable
//   value()                   0 <= x <= 1, both ends reachable
#include <cstdint>

namespace qb {

class Random {
public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }
    void setSeed(uint64_t seed);

    uint32_t next();
    int range(int lo, int hi);
    float range(float lo, float hi);
    float value();

private:
    uint32_t s_[4];
};

}  // namespace qb
