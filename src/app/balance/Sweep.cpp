/*
 * Turns a list of levels, strategies, functions and seeds into a flat plan of matches and plays it
 * in forked child processes. Every child owns one pipe and writes a JSON line per match; the
 * parent polls the pipes, cuts the bytes into lines and stores each result at the index the line
 * carries. The plan's order is therefore the order of the results, whichever child finishes first.
 * Parent and children share no memory after the fork, so a result reaches the parent only through
 * its pipe.
 */
#include "app/balance/Sweep.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace balance {
namespace {

using nlohmann::json;

// The setup is not sent: the parent has already filled it from the plan, and the index tells it
// which one belongs to this result.
json toJson(const MatchResult& r, size_t index) {
    return {{"index", index}, {"ended", r.ended}, {"won", r.won}, {"length", r.length},
            {"catches", r.catches}, {"gold", r.gold}, {"closestSeeker", r.closestSeeker},
            {"winningCountLeft", r.winningCountLeft}, {"catchLeft", r.catchLeft}, {"error", r.error}};
}

void fromJson(const json& j, MatchResult& r) {
    r.ended = j.value("ended", false);
    r.won = j.value("won", false);
    r.length = j.value("length", 0.0);
    r.catches = j.value("catches", 0);
    r.gold = j.value("gold", 0);
    r.closestSeeker = j.value("closestSeeker", -1.0f);
    r.winningCountLeft = j.value("winningCountLeft", -1.0);
    r.catchLeft = j.value("catchLeft", std::vector<double>{});
    // A played match without an error overwrites the "not played" text that runSweep put there
    // beforehand.
    r.error = j.value("error", "");
}

// A pipe may take only part of the text, so it goes on from `done` until all is written; a failed
// write drops the rest.
void writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += size_t(n);
    }
}

class ProgressBar {
public:
    ProgressBar(std::ostream& out, size_t total) : out_(out), total_(total), begun_(clock::now()) {
        tty_ = ::isatty(STDERR_FILENO) != 0;
    }
    void show(size_t done) {
        const auto now = clock::now();
        // The final state is printed once, although the loop may call again with the same count.
        if (done == shownDone_ && done == total_) return;
        // Redraws are limited to one per 100 ms on a terminal and one per 5 s in a log; the last
        // one is exempt.
        if (done != total_ && now - lastShown_ < std::chrono::milliseconds(tty_ ? 100 : 5000)) return;
        shownDone_ = done;
        lastShown_ = now;
        const double seconds = std::chrono::duration<double>(now - begun_).count();
        const int width = 40;
        // With 30 of 120 done, 0.25 * 40 gives 10 '#' and 30 dots; an empty plan shows a full bar.
        const int filled = total_ ? int(double(done) / double(total_) * width) : width;
        std::string bar(size_t(filled), '#');
        bar.resize(size_t(width), '.');
        char line[160];
        // Assumes the average pace holds: 30 matches in 60 s with 90 to go gives 180 s.
        const double left = done ? seconds / double(done) * double(total_ - done) : 0;
        std::snprintf(line, sizeof line, "[%s] %zu/%zu matches  %.0f s  (about %.0f s left)", bar.c_str(), done,
                      total_, seconds, left);
        out_ << (tty_ ? "\r" : "") << line << (tty_ && done != total_ ? "" : "\n") << std::flush;
    }

private:
    using clock = std::chrono::steady_clock;
    std::ostream& out_;
    size_t total_;
    clock::time_point begun_;
    clock::time_point lastShown_{};
    size_t shownDone_ = size_t(-1);
    bool tty_ = false;
};

}  // namespace

SweepPlan planSweep(const std::vector<LevelData>& levels, const std::vector<int>& levelNumbers,
                    const std::vector<Strategy>& strategies, const std::vector<Function>& functions, int seeds) {
    SweepPlan plan;
    std::vector<int> numbers = levelNumbers;
    if (numbers.empty())
        for (size_t n = 1; n <= levels.size(); ++n) numbers.push_back(int(n));
    // Seeds vary fastest, then strategy, function and level. Two levels, one function, two
    // strategies that play it and three seeds give 12 matches.
    for (int level : numbers)
        for (Function f : functions)
            for (Strategy s : strategies)
                if (playsIn(s, f))
                    for (int seed = 1; seed <= seeds; ++seed) plan.matches.push_back({level, f, s, uint64_t(seed)});
    return plan;
}

std::vector<MatchResult> runSweep(const SweepPlan& plan, const std::filesystem::path& data,
                                  const std::vector<LevelData>& levels, int jobs, std::ostream& progress) {
    std::vector<MatchResult> results(plan.matches.size());
    // Every result starts as a failure, so matches whose line never arrives are reported without
    // further bookkeeping.
    for (size_t i = 0; i < results.size(); ++i) {
        results[i].setup = plan.matches[i];
        results[i].error = "not played: its worker stopped";
    }
    // No more workers than matches, but at least one, as `jobs` is also the stride below.
    jobs = std::max(1, std::min<int>(jobs, int(plan.matches.size())));
    ProgressBar bar(progress, plan.matches.size());
    struct Worker {
        pid_t pid;
        int fd;
        std::string pending;
    };
    std::vector<Worker> workers;
    progress.flush();
    // Buffered output would be copied into every child by the fork, so it is flushed first.
    std::fflush(nullptr);
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            // Shares are interleaved: with 3 jobs, worker 1 plays matches 1, 4, 7 and so on, which
            // spreads the levels over the workers.
            for (size_t i = size_t(w); i < plan.matches.size(); i += size_t(jobs)) {
                const MatchSetup& m = plan.matches[i];
                const MatchResult r = playMatch(m, data, levels[size_t(m.level - 1)]);
                writeAll(fds[1], toJson(r, i).dump() + "\n");
            }
            ::close(fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            break;
        }
        workers.push_back({pid, fds[0], {}});
    }
    size_t done = 0;
    bar.show(0);
    std::vector<pollfd> polls;
    while (true) {
        polls.clear();
        for (const Worker& w : workers)
            if (w.fd >= 0) polls.push_back({w.fd, POLLIN, 0});
        if (polls.empty()) break;
        // The one-second timeout lets the bar's clock move on while no match ends; a failed poll
        // is simply tried again.
        if (::poll(polls.data(), polls.size(), 1000) < 0) continue;
        for (Worker& w : workers) {
            if (w.fd < 0) continue;
            auto it = std::find_if(polls.begin(), polls.end(), [&](const pollfd& p) { return p.fd == w.fd; });
            if (it == polls.end() || !(it->revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            const ssize_t n = ::read(w.fd, buffer, sizeof buffer);
            // Zero bytes means the child has closed its end; a hang-up alone is not enough, since
            // unread lines may still be in the pipe.
            if (n <= 0) {
                ::close(w.fd);
                w.fd = -1;
                continue;
            }
            w.pending.append(buffer, size_t(n));
            size_t newline;
            // One read can hold several lines or end in the middle of one; the unfinished tail
            // waits in `pending`.
            while ((newline = w.pending.find('\n')) != std::string::npos) {
                // Parsing without exceptions gives a discarded value for a broken line, which the
                // next check skips.
                const json j = json::parse(w.pending.substr(0, newline), nullptr, false);
                w.pending.erase(0, newline + 1);
                if (!j.is_object()) continue;
                const size_t index = j.value("index", size_t(0));
                if (index < results.size()) fromJson(j, results[index]);
                ++done;
            }
        }
        bar.show(done);
    }
    // Collects the children once their pipes are closed, so that none is left as a zombie.
    for (const Worker& w : workers) ::waitpid(w.pid, nullptr, 0);
    return results;
}

}  // namespace balance
