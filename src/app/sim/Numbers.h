#pragma once
// Strict number reading for the driver's command line and scripts.
//
// Recipe: `if (auto n = parseWhole(text, 0, 100)) use(*n); else report("a whole number 0-100")`.
//
// A text is read only when the whole of it is the number: no spaces, no trailing letters, no
// hexadecimal, no "inf" or "nan". A leading '+' or '-' is allowed where the range allows it.
// Limits: decimal notation only ("1e3" is a number, "0x10" is not); results outside the given
// range are refused, never clamped.
#include <cstdint>
#include <optional>
#include <string_view>

namespace qb::sim {

// A whole number within [lo, hi].
std::optional<long long> parseWhole(std::string_view text, long long lo, long long hi);
// A whole number from 0 to 2^64 - 1 (random seeds).
std::optional<uint64_t> parseUnsigned64(std::string_view text);
// A finite decimal number ("1", "-0.25", "1.5e2").
std::optional<double> parseNumber(std::string_view text);

}  // namespace qb::sim
