/*
 * Each reader strips one leading plus, lets std::from_chars convert, and accepts the result only
 * if the conversion stopped exactly at the end of the text. Every refusal is an empty optional,
 * with no reason given.
 */
#include "app/sim/Numbers.h"

#include <charconv>
#include <cmath>

namespace qb::sim {
namespace {

// from_chars takes no '+'; strip one so "+3" reads as 3, but never "+-3".
std::string_view withoutPlus(std::string_view text) {
    // A lone "+" is left as it is, and from_chars then refuses it.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

}  // namespace

std::optional<long long> parseWhole(std::string_view text, long long lo, long long hi) {
    text = withoutPlus(text);
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // "12x" fails because `ptr` stops at the x; a value too big for long long fails through `ec`,
    // before the range test.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

std::optional<uint64_t> parseUnsigned64(std::string_view text) {
    text = withoutPlus(text);
    if (text.empty() || text[0] == '-') return std::nullopt;
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<double> parseNumber(std::string_view text) {
    text = withoutPlus(text);
    // Only digits, sign, point and exponent: keeps "inf", "nan" and hex floats out.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'))
            return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // "1e999" passes the character filter but is refused here as out of range.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace qb::sim
