#pragma once
// A fixed 32-bit integer hash for noise that must come out the same on every machine: the
// synthesiser's noise and the generated textures' speckle and grain take their "random"
// values from it.
//
// Recipe:
//   const uint32_t h = qb::hash(uint32_t(x) * 73856093U ^ uint32_t(y) * 19349663U ^ qb::hash(seed));
//   const float unit = float(h & 0xFFFF) / 65535.0f;      // 0..1
//
// Limits: integer arithmetic only (two multiply-xor rounds), so the same input gives the same
// bits everywhere; not for anything that must resist guessing. Changing it changes every
// generated sound and texture.
#include <cstdint>

namespace qb {

constexpr uint32_t hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace qb
