#pragma once
// One writer per preferences store: the copy of the game that opens a store first holds it for
// as long as it runs, and a second copy that finds it held leaves the file to it.
//
// Recipe:
//   prefs::WriterLock lock = prefs::WriterLock::claim(file);
//   if (lock.state() == prefs::WriterLock::State::Taken) { /* another copy writes here: read only */ }
//
// On the desktop the claim is an advisory lock (flock) on "<file>-lock", taken without waiting;
// the system lets it go when the process ends, however it ends, so a killed game never leaves
// its store locked. A platform without such locks (the browser) gives its own claim behind the
// same three states.
//
// Stores opened on one file within one process (one copy of the game) share its lock.
//
// Limits: a lock that cannot be made at all (a read-only folder, a file system without locks)
// is Unavailable: the store then goes on without the guarantee (its writes still read inside
// their own transactions). 
#include <filesystem>
#include <memory>
#include <string>

namespace qb::prefs {

class WriterLock {
public:
    enum class State { Held, Taken, Unavailable };

    static WriterLock claim(const std::filesystem::path& store);

    WriterLock() = default;

    State state() const { return state_; }
    // Why the lock is Unavailable; empty otherwise.
    const std::string& problem() const { return problem_; }

private:
    State state_ = State::Unavailable;
    std::string problem_;
    std::shared_ptr<const int> fd_;  // the locked file, shared by this process's stores on it
};

}  // namespace qb::prefs
