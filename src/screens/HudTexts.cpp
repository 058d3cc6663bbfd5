#include "screens/HudTexts.h"

#include <cmath>
#include <limits>

namespace {

// The fraction cut off toward zero; NaN reads as 0 and values beyond an int stop at its ends
// (a float that large could only come from a broken balance, and must not be undefined).
int wholeNumber(float value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

namespace hud {

std::string levelLabel(int level) { return "LEVEL " + std::to_string(level); }

std::string catchLine(int count, int total) { return std::to_string(count) + " / " + std::to_string(total); }

std::string objectiveLine(int winningCatches) {
    return "Catch at least " + std::to_string(winningCatches) + " targets";
}

std::string goldFigure(float gold) {
    std::string s = std::to_string(wholeNumber(gold));
    if (s.size() == 1) s = "0" + s;
    return s;
}

std::string failureMessage(bool seek) { return seek ? "TIME'S UP!" : "UHHHHHHH...YOU ARE CAUGHT ..!"; }

}  // namespace hud
