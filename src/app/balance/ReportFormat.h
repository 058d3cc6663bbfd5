#pragma once
// Small pieces the balance reports share: writing a file, numbers with fixed digits, each
// strategy's colour on the chart.
#include <filesystem>
#include <string>

#include "app/balance/Bots.h"

namespace balance {

// Writes `text` to `file`; false with `error` naming the file when it cannot.
bool writeText(const std::filesystem::path& file, const std::string& text, std::string& error);
std::string fixed(double v, int digits);
const char* colourOf(Strategy s);

}  // namespace balance
