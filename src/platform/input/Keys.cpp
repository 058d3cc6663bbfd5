/*
 * Turns the sampled keys and stick into one heading and throttle, so raw reports made after
 * sampleInput have no effect until the next sample.
 */
#include "platform/input/Keys.h"

#include <algorithm>
#include <cmath>

namespace qb {

bool Keys::isSteeringKey(const std::string& n) {
    return n == "W" || n == "A" || n == "S" || n == "D" || n == "Up" || n == "Down" || n == "Left" || n == "Right";
}

Steer Keys::steering() const {
    const auto any = [this](const char* a, const char* b) { return held(a) || held(b); };
    const float x = float(any("D", "Right")) - float(any("A", "Left"));
    const float y = float(any("W", "Up")) - float(any("S", "Down"));
    // Any direction key is full throttle, diagonals included.
    if (x != 0.0f || y != 0.0f) return {glm::vec2(x, y), 1.0f};
    const float length = glm::length(stick_);
    if (!(length > kStickDeadZone)) return {};
    // A length of 0.575 gives (0.575 - 0.15) / 0.85 = 0.5; the cap covers a stick vector longer
    // than 1.
    return {stick_, std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone))};
}

}  // namespace qb
