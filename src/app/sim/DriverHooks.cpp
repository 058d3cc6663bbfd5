#include "app/sim/DriverHooks.h"

#include <charconv>

namespace qb::sim {

double floatForJson(float value) {
    // to_chars gives the shortest text that reads back as this float; the double of that text
    // is what the JSON writer then prints shortest.
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    double out = static_cast<double>(value);  // NaN and infinities stay as they are
    if (ec == std::errc()) std::from_chars(text, end, out);
    return out;
}

void DriverHooks::addDumpSection(const std::string& name, DumpSection section) {
    for (auto& [n, s] : sections_)
        if (n == name) {
            s = std::move(section);
            return;
        }
    sections_.emplace_back(name, std::move(section));
}

void DriverHooks::requireAfterBoot(const std::string& field, DumpJson absent) {
    for (auto& [f, a] : required_)
        if (f == field) {
            a = std::move(absent);
            return;
        }
    required_.emplace_back(field, std::move(absent));
}

}  // namespace qb::sim
