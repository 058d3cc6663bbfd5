#pragma once
// Opening the file behind a PrefsStore (used by PrefsStore only).
//
// openStoreFile() checks that an existing file really is a preferences store (readable, as long
// as the pages it counts, holding our table in its shape), moves a file that is not aside
// without ever deleting it, and sets the connection up so that every write is atomic and
// durable. It always hands back a usable connection: on the file; on a copy in memory of a
// file that may be read but not written (after one log line saying progress will not be kept);
// or on an empty store in memory when the file cannot be used (after one log line). It does
// not read or write any key.
#include <filesystem>
#include <functional>
#include <string>

struct sqlite3;

namespace qb::prefs {

using Log = std::function<void(const std::string&)>;

// The one table: key (text, primary key) -> value (no declared type, so an int stays an int and
// a string stays a string exactly as bound).
inline constexpr const char* kTable = "prefs";

// Never null unless SQLite cannot even open an in-memory database (out of memory; logged).
sqlite3* openStoreFile(const std::filesystem::path& file, const Log& log);

// The name a broken `file` is moved to: "<file>.broken", or ".broken-2", "-3"... when that name
// (or one of its "-wal"/"-journal"/"-shm" companions) is already taken.
std::filesystem::path brokenName(const std::filesystem::path& file);

}  // namespace qb::prefs
