#pragma once
// How many commits a preferences store has made, kept in a small file beside it (used by the
// store only).
//
// A cut or damaged write-ahead log makes SQLite drop the commits it holds without a word: the
// store opens on an older state and looks whole. The store counts its own commits inside the
// database and also here, outside it; a store that opens behind the count here has lost
// commits, and says so.
//
// Recipe:
//   prefs::CommitCount count = prefs::CommitCount::open(file);   // "<file>-commits"
//   if (count.last() && *count.last() > commitsInTheStore) log(...);
//   count.record(commitsInTheStore);   // after every commit
//
// The count is written in place, a few bytes at the start of the file, without a sync: a kill
// can only leave it behind the store (which is not reported), never ahead of it.
//
// Limits: a count file that cannot be made leaves counting off (problem() says why); one that
// holds something else than a count is read as absent (problem() says so) and written afresh.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace qb::prefs {

class CommitCount {
public:
    static CommitCount open(const std::filesystem::path& store);

    // The count last recorded, or none (a new count file, or one unreadable).
    std::optional<long long> last() const { return last_; }
    void record(long long commits);
    // What was wrong with the count file; empty when nothing was.
    const std::string& problem() const { return problem_; }
    const std::string& name() const { return name_; }

private:
    std::shared_ptr<const int> fd_;
    std::optional<long long> last_;
    std::string problem_;
    std::string name_;
};

}  // namespace qb::prefs
