/*
 * Holds callbacks with due times on a private clock that moves only in advance(), and supplies the
 * seeded random numbers and strict number parsing that simulated services use.
 */
#include "platform/services/ReportQueue.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qb {

void ReportQueue::post(double seconds, Report report) {
    // A negative, infinite or NaN delay becomes 0. With the clock at 10, a delay of 1.5 is due at
    // 11.5.
    const double delay = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
    pending_.push_back(Pending{now_ + delay, posted_++, std::move(report)});
}

void ReportQueue::advance(double realSeconds) {
    if (std::isfinite(realSeconds) && realSeconds > 0.0) now_ += realSeconds;
    // Only what was due when this advance began: answers to answers wait for the next one.
    std::vector<Pending> due;
    auto isDue = [this](const Pending& p) { return p.due <= now_; };
    for (auto& p : pending_)
        if (isDue(p)) due.push_back(std::move(p));
    // Moving a Pending leaves its plain due number intact, so the same test still finds the moved
    // entries. They leave the list before delivery, so a report may post or clear meanwhile.
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), isDue),
                   pending_.end());
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& p : due)
        if (p.report) p.report();
}

uint64_t StandInRandom::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 53 bits fit a double exactly, so the largest result stays just below 1.
double StandInRandom::unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

std::optional<int> reportWholeNumber(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (word.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<double> reportNumber(const std::string& word) {
    double value = 0.0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // "12x" stops before the end and is refused; "inf" parses but is not finite.
    if (word.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace qb
