/*
 * Cuts the levels into waves, averages the bots' win rates per level, and reports each later
 * wave's hardest level and whether the level after it is enough easier.
 */
#include "app/balance/Curve.h"

#include <algorithm>

namespace balance {

std::vector<std::pair<int, int>> waves(int levels) {
    std::vector<std::pair<int, int>> out;
    if (levels >= 1) out.emplace_back(1, std::min(3, levels));
    // With 30 levels the last wave starts at 25 and is cut short to 25-30.
    for (int first = 4; first <= levels; first += 7) out.emplace_back(first, std::min(levels, first + 6));
    return out;
}

std::optional<double> skillRate(const std::vector<Row>& rows, int level) {
    double sum = 0;
    int n = 0;
    for (const Row& r : rows)
        if (r.level == level && r.matches > 0 && (r.strategy == Strategy::Watch || r.strategy == Strategy::Read)) {
            sum += r.winRate;
            ++n;
        }
    if (n == 0) return std::nullopt;
    return sum / n;
}

std::vector<Dip> dips(const std::vector<Row>& rows) {
    int levels = 0;
    for (const Row& r : rows) levels = std::max(levels, r.level);
    std::vector<Dip> out;
    for (const auto& [first, last] : waves(levels)) {
        if (first <= 3) continue;   // the first steps are all easy
        Dip d;
        d.first = first;
        d.last = last;
        for (int level = first; level <= last; ++level) {
            const auto rate = skillRate(rows, level);
            // The strict comparison keeps the first of equally hard levels.
            if (rate && (d.hard == 0 || *rate < d.hardRate)) d.hard = level, d.hardRate = *rate;
        }
        if (d.hard == 0) continue;
        // The next level may belong to the following wave.
        if (const auto next = skillRate(rows, d.hard + 1)) {
            d.next = d.hard + 1;
            d.nextRate = *next;
            // The 1e-9 absorbs rounding, so a rise of exactly 0.15 counts.
            d.eased = d.nextRate >= d.hardRate + kBreatherLift - 1e-9;
        }
        out.push_back(d);
    }
    return out;
}

}  // namespace balance
