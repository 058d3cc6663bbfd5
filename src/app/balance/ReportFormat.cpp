/*
 * Writes a finished text to disk, formats numbers and picks a strategy's chart colour for the
 * balance reports.
 */
#include "app/balance/ReportFormat.h"

#include <cstdio>
#include <fstream>

namespace balance {

bool writeText(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so the check below also catches a write that fails only at the
    // end.
    out.close();
    if (!out) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

std::string fixed(double v, int digits) {
    char b[64];
    // Rounds to the given digits: 0.456 with 2 gives 0.46.
    std::snprintf(b, sizeof b, "%.*f", digits, v);
    return b;
}

const char* colourOf(Strategy s) {
    switch (s) {
        case Strategy::Idle: return "#9e9e9e";
        case Strategy::Flee: return "#1e88e5";
        case Strategy::Crowd: return "#43a047";
        case Strategy::Route: return "#fb8c00";
        case Strategy::Nearest: return "#8e24aa";
        case Strategy::Watch: return "#d81b60";
        case Strategy::Read: return "#00897b";
    }
    return "#000";
}

}  // namespace balance
