/*
 * Keeps live texts oldest first: show() appends at age zero and advance() ages all alike, so a
 * full list drops its front one.
 */
#include "platform/render/FloatingTexts.h"

#include <algorithm>

namespace qb {

void FloatingTexts::advance(double) {
    const float dt = static_cast<float>(engine_.unscaledDeltaTime());
    for (Text& t : texts_) t.age += dt;
    texts_.erase(std::remove_if(texts_.begin(), texts_.end(), [](const Text& t) { return t.age >= kLifetime; }), texts_.end());
}

void FloatingTexts::show(std::string text) {
    if (texts_.size() >= kMost) texts_.erase(texts_.begin());
    texts_.push_back({std::move(text), 0.0f});
}

std::vector<float> FloatingTexts::stacked(std::vector<float> heights, float gap) {
    // Each height is measured against its already raised neighbour, so a push carries upward: 0,
    // 1, 5 with gap 3 become 0, 3, 6.
    for (size_t i = 1; i < heights.size(); ++i) heights[i] = std::max(heights[i], heights[i - 1] + gap);
    return heights;
}

}  // namespace qb
