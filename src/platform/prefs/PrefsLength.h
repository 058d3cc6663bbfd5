#pragma once
// Whether a store file is long enough to hold the database it counts (used by PrefsFile only).
//
// Recipe:
//   if (std::string why = prefs::missingPages(file); !why.empty()) { /* damaged: why says how */ }
//
// Why: SQLite reads the part of a page that lies past the end of the file as zeros and says
// nothing, so a store cut short by a few bytes reads wrong values (a balance of 0 instead of
// 250) and still passes its own checks. Here the database's size in pages is the one its last
// commit in the write-ahead log ("<file>-wal") gives, else the one the file's header gives
// (when the header says that number is current); every one of those pages must lie whole in
// the file or be held by a committed frame of the log. Pages only in the log are normal: the
// main file grows only when a checkpoint copies them over, and a kill in the middle of one
// leaves the file short with every missing page still in the log.
//
// Limits: only reads, never changes a file. Gives "" (no judgement) where it cannot tell and
// SQLite's own checks decide: no file or an empty one, a file too short for a header, a page
// size that is not SQLite's, a log written with another page size, a header from before SQLite
// kept the size in it (then the length must only be whole pages), or a rollback journal beside
// the file (SQLite plays it back first and that restores the length). Reads the whole log
// (a few megabytes at most, as SQLite checkpoints it every thousand pages).
#include <filesystem>
#include <string>

namespace qb::prefs {

// "" when every page is there, else what is missing, e.g. "it is cut short: page 3 of its 3
// pages of 4096 bytes ends past its last byte (12283 bytes)".
std::string missingPages(const std::filesystem::path& file);

}  // namespace qb::prefs
