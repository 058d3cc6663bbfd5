#pragma once
// The checksum kept with every entry of a preferences store (used by the store only).
//
// SQLite's pages carry no checksum of their own, so a flipped byte in a key or a value would read
// as another key or another value without a word. Every entry therefore keeps a CRC-32 of its key
// and its value (with the value's kind) beside them; a read whose entry does not match its sum
// is damage.
//
// Recipe:
//   prefs::addEntrySum(db);   // every connection, before a statement uses entry_sum()
//   "INSERT INTO prefs VALUES (?1, ?2, entry_sum(?1, ?2))"
//   "SELECT key FROM prefs WHERE sum IS NOT entry_sum(key, value)"   // the damaged entries
//
// Limits: a CRC finds every flip of up to 3 bits and nearly every other damage, not a deliberate
// forgery.
#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_value;

namespace qb::prefs {

// Registers the SQL function entry_sum(key, value) on `db`; false when SQLite refuses.
bool addEntrySum(sqlite3* db);

// The sum of an entry whose value SQLite holds as `value` (any kind).
std::int64_t entrySum(std::string_view key, sqlite3_value* value);

}  // namespace qb::prefs
