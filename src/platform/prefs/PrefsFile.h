#pragma once
// Opening the file behind a PrefsStore (used by PrefsStore only).
//
// openStoreFile() claims the store for this copy of the game (one writer: WriterLock.h), checks
// that an existing file really is a preferences store (a plain file, readable, as long as the
// pages it counts, holding our table in its shape), moves a file that is not aside with its
// companions exactly as they were found, without ever deleting it, gives the entries of a
// store from before the checksums theirs, and sets the connection up so that every write is
// atomic and outlives a killed process. It always hands back a usable connection: on the file;
// on a copy in memory of a file that may be read but not written, or that another copy of the
// game holds (after one log line saying progress will not be kept); or on an empty store in
// memory when the file cannot be used (after one log line). It does not read or write any key.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/prefs/WriterLock.h"

struct sqlite3;

namespace qb::prefs {

using Log = std::function<void(const std::string&)>;

// The one table: key (text, primary key) -> value (no declared type, so an int stays an int and
// a string stays a string exactly as bound).
inline constexpr const char* kTable = "prefs";

// The entries' damage set aside goes to this table of the same file (key, value, sum).
inline constexpr const char* kAsideTable = "prefs_aside";

struct OpenedStore {
    // Never null unless SQLite cannot even open an in-memory database (out of memory; logged).
    sqlite3* db = nullptr;
    bool onFile = false;  // the connection writes the file itself (not a copy in memory)
    bool fresh = false;   // the file is new: made now, empty, or a fresh one after a broken one
    WriterLock lock;      // held while onFile, unless the system offers no lock
};

OpenedStore openStoreFile(const std::filesystem::path& file, const Log& log);

// The name a broken `file` is moved to: "<file>.broken", or ".broken-2", "-3"... when that name
// (or one of its "-wal"/"-journal"/"-shm" companions) is already taken.
std::filesystem::path brokenName(const std::filesystem::path& file);

}  // namespace qb::prefs
