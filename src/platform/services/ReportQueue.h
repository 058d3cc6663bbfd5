#pragma once
// The reports a stand-in service owes its caller, each due after some real seconds, delivered
// on the main thread when the service is advanced.
//
// Recipe (inside a stand-in service):
//   queue_.post(1.0, [this] { deliverLoaded(); });   // due in about a second
//   queue_.post(0.0, [this] { deliverShown(); });    // due at the next advance
//   queue_.advance(realSeconds);                     // once per frame, from the service's advance
//
// What it does: advance() moves the queue's own clock and then delivers, in due order (ties in
// posting order), every report that was due at that moment. A report posted while others are
// being delivered waits for a later advance, even when it is due at once, so a caller that
// answers a report with a new request never hears the answer inside its own call.
//
// Limits: real seconds only (a frozen game time does not hold an ad that is on screen); no
// cancelling a single report, only clear(). Not thread-safe: main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qb {

class ReportQueue {
public:
    using Report = std::function<void()>;

    // Delivers `report` at the first advance at least `seconds` (>= 0) from now.
    void post(double seconds, Report report);
    // Moves the clock by `realSeconds` (>= 0) and delivers what is due.
    void advance(double realSeconds);
    void clear() { pending_.clear(); }

    bool empty() const { return pending_.empty(); }
    size_t size() const { return pending_.size(); }
    double now() const { return now_; }

private:
    struct Pending {
        double due = 0.0;
        uint64_t order = 0;
        Report report;
    };
    std::vector<Pending> pending_;
    double now_ = 0.0;      // seconds since the queue was made
    uint64_t posted_ = 0;   // reports posted so far (ties keep posting order)
};

// A small deterministic generator for the stand-ins' own choices (how long a load takes,
// whether it fills), so that the same seed gives the same ad network. splitmix64.
class StandInRandom {
public:
    explicit StandInRandom(uint64_t seed = 1) : state_(seed) {}
    uint64_t next();
    // A value in [0, 1).
    double unit();
    // A value in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    uint64_t state_;
};

// The words of a scripted report: a whole number (e.g. "-24") and a finite decimal number
// (e.g. "0.012"), the whole word read or nothing.
std::optional<int> reportWholeNumber(const std::string& word);
std::optional<double> reportNumber(const std::string& word);

}  // namespace qb
