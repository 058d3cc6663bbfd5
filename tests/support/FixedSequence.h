#pragma once
// A fixed sequence of numbers for a fixed seed, the same on every machine (splitmix64), for
// tests that scatter many shapes or walkers and must see the same scatter on every run.
//
// Recipe:
//     test_support::FixedSequence seq{42};
//     const float x = seq.between(-50, 50);
//     if (seq.chance(0.3f)) ...
#include <cstdint>

namespace test_support {

struct FixedSequence {
    uint64_t state;
    uint64_t next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    float between(float lo, float hi) { return lo + (hi - lo) * float(next() >> 40) / float(1 << 24); }
    bool chance(float p) { return between(0, 1) < p; }
};

}  // namespace test_support
