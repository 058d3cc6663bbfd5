#include "platform/prefs/PrefsFile.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/prefs/EntrySum.h"
#include "platform/prefs/PrefsLength.h"

namespace qb::prefs {
namespace fs = std::filesystem;

namespace {

// How long an operation waits for another connection to the same file (a second copy of the
// game) to finish its write before giving up, in milliseconds.
constexpr int kBusyTimeoutMs = 2000;

// The value column has no declared type on purpose: SQLite then stores what was bound (an
// integer or a text) as it is, and typeof() tells them apart on reading. The sum is the entry's
// checksum (EntrySum.h).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT NOT NULL PRIMARY KEY, value NOT NULL, sum INTEGER) WITHOUT ROWID";

// A store written before entries kept their checksum gets one for each entry as it stands.
constexpr const char* kAddSums =
    "BEGIN IMMEDIATE; ALTER TABLE prefs ADD COLUMN sum INTEGER; UPDATE prefs SET sum = entry_sum(key, value); COMMIT";

// Files SQLite keeps beside the main file while it is in use; they belong to it and move with
// it (left behind, a stale "-wal" would be replayed into the fresh store).
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-journal", "-shm"};

// Enough to find a free ".broken-N" beside any real store; past it something else is wrong.
constexpr int kMaxBrokenNames = 1000;

enum class Verdict { Store, Empty, NotAStore, Busy, CannotUse };

struct Finding {
    Verdict verdict;
    std::string problem;  // why the file is not a store or cannot be used; empty otherwise
    int code = SQLITE_OK;  // SQLite's result code behind a CannotUse
    bool unsummed = false;  // a store from before the entries' checksums
};

struct Statement {
    sqlite3_stmt* s = nullptr;
    ~Statement() { sqlite3_finalize(s); }
};

fs::path withSuffix(const fs::path& p, const std::string& suffix) {
    fs::path r = p;
    r += suffix;
    return r;
}

bool present(const fs::path& p) {
    std::error_code ec;
    // symlink_status: a dangling link still occupies the name. An unreadable entry counts as present.
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string columnText(sqlite3_stmt* s, int col) {
    const unsigned char* t = sqlite3_column_text(s, col);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s, col)))
             : std::string();
}

// SQLite's own words in a log line are cut to this many bytes: its report of a damaged file can
// run to pages.
constexpr std::size_t kQuotedReport = 160;

std::string cut(std::string text) {
    if (text.size() > kQuotedReport) text = text.substr(0, kQuotedReport) + "...";
    return text;
}

// Whether a failure to use the file comes from not being allowed to write it (a read-only file
// or folder), so that its content may still be read.
bool deniedWriting(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
           primary == SQLITE_AUTH;
}

// Every failure to open and read the file is damage ("not a store"; "unsupported file format"
// included), except another program holding it (busy), not being allowed to (permissions) and
// a lack of memory, which leave the file alone.
Finding failure(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return {Verdict::Busy, sqlite3_errmsg(db), rc};
    const bool refused = deniedWriting(rc) || primary == SQLITE_NOMEM;
    return {refused ? Verdict::CannotUse : Verdict::NotAStore, sqlite3_errmsg(db), rc};
}

// Our table must be exactly (key TEXT PRIMARY KEY, value, sum INTEGER), or (key TEXT PRIMARY
// KEY, value) as stores were before the checksums: with other columns or affinities a write
// would not store what the store reads back.
Finding checkShape(sqlite3* db) {
    Statement info;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &info.s, nullptr);
    if (rc != SQLITE_OK) return failure(db, rc);
    int columns = 0;
    bool keyOk = false, valueOk = false, sumOk = false;
    while ((rc = sqlite3_step(info.s)) == SQLITE_ROW) {
        ++columns;
        const std::string name = lower(columnText(info.s, 1));
        const std::string type = lower(columnText(info.s, 2));
        const int pk = sqlite3_column_int(info.s, 5);
        if (name == "key") keyOk = type == "text" && pk == 1;
        if (name == "value") valueOk = type.empty() && pk == 0;
        if (name == "sum") sumOk = type == "integer" && pk == 0;
    }
    if (rc != SQLITE_DONE) return failure(db, rc);
    if (!keyOk || !valueOk || !(columns == 2 || (columns == 3 && sumOk)))
        return {Verdict::NotAStore, "its prefs table does not have the columns (key TEXT PRIMARY KEY, value, sum INTEGER)"};
    Finding f{Verdict::Store, ""};
    f.unsummed = columns == 2;
    return f;
}

// Reads the whole file without changing it. integrity_check walks every page: a garbage file
// fails with "file is not a database", a truncated or damaged one names what it found broken,
// and a key index that disagrees with its table (quick_check misses that) is found too: a write
// through it would not read back. Then the schema must hold our table. A database without any
// table is a fresh store that a kill interrupted before its table was made; it is simply
// finished.
Finding inspect(sqlite3* db) {
    {
        Statement check;
        int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check.s, nullptr);
        if (rc != SQLITE_OK) return failure(db, rc);
        rc = sqlite3_step(check.s);
        if (rc != SQLITE_ROW) return failure(db, rc);
        std::string verdict = columnText(check.s, 0);
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');   // SQLite's report spans lines; a log line is one
        if (verdict != "ok") return {Verdict::NotAStore, "damaged database: " + cut(verdict)};
    }
    Statement tables;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view')"
                                " AND substr(name, 1, 7) <> 'sqlite_'",
                                -1, &tables.s, nullptr);
    if (rc != SQLITE_OK) return failure(db, rc);
    bool anyTable = false;
    std::string ourType;
    while ((rc = sqlite3_step(tables.s)) == SQLITE_ROW) {
        anyTable = true;
        if (lower(columnText(tables.s, 0)) == kTable) ourType = columnText(tables.s, 1);
    }
    if (rc != SQLITE_DONE) return failure(db, rc);
    if (!anyTable) return {Verdict::Empty, ""};
    if (ourType.empty()) return {Verdict::NotAStore, "it is a database without a prefs table"};
    if (ourType != "table") return {Verdict::NotAStore, "its prefs is a view, not a table"};
    return checkShape(db);
}

// Journal mode WAL, with synchronous=NORMAL. A commit appends the changed pages to the "-wal"
// file, each frame checksummed, and only a frame marked as a commit makes a transaction count;
// a kill in the middle of an append leaves a tail that fails its checksum and is dropped on the
// next open, so every key has its old value or its new one, never a mix. The main file is only
// rewritten by checkpoints, which copy frames that are already committed and are simply redone
// after a kill. NORMAL syncs the log only at checkpoints, not at every commit: a commit is in
// the system's file cache when it returns, so it outlives the game killed or crashed at any
// moment (only a power cut may take the last few commits back, still whole), and the frame
// that writes it does not wait for the disk. (The rollback journals are atomic too but flush
// several times per write; OFF and MEMORY can leave a half-written file and are never used.)
// A file that refuses WAL (read-only, a file system without shared memory) keeps the default
// rollback journal, still atomic.
Finding makeReady(sqlite3* db, const Finding& found) {
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    const char* change = found.verdict == Verdict::Empty ? kCreateTable : found.unsummed ? kAddSums : nullptr;
    if (change) {
        const int rc = sqlite3_exec(db, change, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            Finding f = failure(db, rc);
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            // A store that cannot be changed is read as it is, in memory.
            if (f.verdict == Verdict::NotAStore && found.unsummed) f.verdict = Verdict::CannotUse;
            return f;
        }
    }
    return {Verdict::Store, ""};
}

// SQLite takes a file shorter than its header for an empty database and would write over it,
// so a file that has bytes must start with the header before SQLite sees it.
bool lacksHeader(const fs::path& file) {
    static constexpr char kHeader[] = "SQLite format 3";  // with its NUL: the 16 bytes every database starts with
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec || size == 0) return false;  // missing, empty or unreadable: SQLite decides
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;  // unreadable: SQLite reports it
    char start[sizeof kHeader] = {};
    in.read(start, sizeof start);
    return in.gcount() < static_cast<std::streamsize>(sizeof start) || std::memcmp(start, kHeader, sizeof start) != 0;
}

// Bytes 18 and 19 of the header are the file format's write and read versions, 1 (rollback
// journal) or 2 (WAL). SQLite opens a higher write version read-only, so such a file, writable as
// it may be, would keep no progress: it is not a store this game wrote. "" when they are fine.
std::string unknownFormat(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[20] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return "";  // short: the other checks decide
    const int write = header[18], read = header[19];
    if ((write == 1 || write == 2) && (read == 1 || read == 2)) return "";
    return "its header names file format versions " + std::to_string(write) + " and " + std::to_string(read) +
           ", not SQLite's 1 or 2";
}

struct Opened {
    sqlite3* db = nullptr;  // set when the file is a ready store
    Finding finding;
};

Opened tryOpen(const fs::path& file) {
    if (lacksHeader(file)) return {nullptr, {Verdict::NotAStore, "file is not a database"}};
    if (std::string odd = unknownFormat(file); !odd.empty()) return {nullptr, {Verdict::NotAStore, odd}};
    if (std::string missing = prefs::missingPages(file); !missing.empty()) return {nullptr, {Verdict::NotAStore, missing}};
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Finding f = failure(db, rc);
        if (!db) f.problem = sqlite3_errstr(rc);
        sqlite3_close(db);
        return {nullptr, f};
    }
    // Until the file is found to be a store, closing must not fold its log into it: a damaged
    // store is set aside with its "-wal" exactly as they were found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    addEntrySum(db);
    Finding f = inspect(db);
    if (f.verdict == Verdict::Store || f.verdict == Verdict::Empty) f = makeReady(db, f);
    if (f.verdict != Verdict::Store) {
        sqlite3_close(db);
        return {nullptr, f};
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {db, f};
}

// Returns what went wrong, or an empty text once the file and its companions are at `aside`.
std::string moveAside(const fs::path& file, const fs::path& aside) {
    if (aside.empty()) return "no free name beside it";
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) return ec.message();
    for (const char* suffix : kCompanions) {
        const fs::path companion = withSuffix(file, suffix);
        if (!present(companion)) continue;
        fs::rename(companion, withSuffix(aside, suffix), ec);
        if (ec) return std::string("moving its ") + suffix + " file: " + ec.message();
    }
    return "";
}

std::string noSaving(const fs::path& file, const std::string& problem) {
    return "Preferences store " + file.string() + " cannot be opened (" + problem +
           "); settings will not be saved this run";
}

sqlite3* openMemory(const Log& log) {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK && addEntrySum(db) &&
        sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK)
        return db;
    log(std::string("Preferences store: cannot make even an in-memory store (") +
        (db ? sqlite3_errmsg(db) : "out of memory") + "); every setting reads as its default");
    sqlite3_close(db);
    return nullptr;
}

// Whether a write would reach the file. A page is changed and the change undone: in WAL mode
// the write lock already needs a writable log, in rollback mode the change needs a journal
// beside the file. Nothing reaches the file either way. A store busy with another copy of the
// game counts as writable (it was opened for writing).
bool writable(sqlite3* db) {
    if (sqlite3_db_readonly(db, "main") == 1) return false;
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        int version = 0;
        {
            Statement read;
            if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &read.s, nullptr) == SQLITE_OK &&
                sqlite3_step(read.s) == SQLITE_ROW)
                version = sqlite3_column_int(read.s, 0);
        }
        rc = sqlite3_exec(db, ("PRAGMA user_version = " + std::to_string(version)).c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return !deniedWriting(rc);
}

// A private folder for a copy, removed with it.
struct CopyFolder {
    fs::path path;
    CopyFolder() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "quorbel-prefs-XXXXXX").string();
        if (!ec && mkdtemp(pattern.data())) path = pattern;
    }
    ~CopyFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

struct ReadCopy {
    sqlite3* db = nullptr;  // an in-memory store holding what the file holds
    Finding finding;
};

// Makes a new store beside `file` and moves it into place whole, so that a game killed while it
// makes its first store never leaves an empty or half-made file under the store's name. Quiet:
// when this fails, SQLite makes the store in place as before.
void makeFresh(const fs::path& file) {
    const fs::path made = withSuffix(file, ".new");
    for (const char* suffix : kCompanions)
        if (present(withSuffix(file, suffix))) return;  // SQLite decides what a log left behind belongs to
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-journal", "-shm"}) fs::remove(withSuffix(made, suffix), ec);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(made.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = sqlite3_close(db) == SQLITE_OK && ok;  // the last close folds the log into the file
    if (ok && !present(withSuffix(made, "-wal"))) fs::rename(made, file, ec);
    if (!ok || ec || present(made)) fs::remove(made, ec);
}

// A copy in memory of the database `source` holds.
ReadCopy intoMemory(sqlite3* source) {
    sqlite3* memory = nullptr;
    int rc = sqlite3_open(":memory:", &memory);
    if (rc == SQLITE_OK) {
        addEntrySum(memory);
        sqlite3_backup* backup = sqlite3_backup_init(memory, "main", source, "main");
        rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(memory);
        if (backup) sqlite3_backup_finish(backup);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    Finding f{Verdict::Store, "", rc};
    if (rc != SQLITE_OK) {
        f = failure(memory, rc);
        f.problem = std::string("cannot be read into memory: ") + sqlite3_errstr(rc);
        sqlite3_close(memory);
        memory = nullptr;
    }
    return {memory, f};
}

// What a store that cannot be written holds, in memory: the file and its log are copied to a
// private folder (SQLite cannot read a WAL store where it may not make its companions), the
// copy passes the same checks as any store, and its content moves into memory. The file
// itself is only read.
ReadCopy readIntoMemory(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return {nullptr, {Verdict::CannotUse, "it is not a plain file"}};
    CopyFolder folder;
    if (folder.path.empty()) return {nullptr, {Verdict::CannotUse, "no private folder for a copy to read"}};
    const fs::path copy = folder.path / "prefs.sqlite";
    fs::copy_file(file, copy, ec);
    if (!ec && present(withSuffix(file, "-wal"))) fs::copy_file(withSuffix(file, "-wal"), withSuffix(copy, "-wal"), ec);
    if (ec) return {nullptr, {Verdict::CannotUse, "cannot be copied to be read: " + ec.message()}};

    Opened opened = tryOpen(copy);
    if (!opened.db) return {nullptr, opened.finding};
    ReadCopy read = intoMemory(opened.db);
    sqlite3_close(opened.db);
    return read;
}

// What a store that another copy of the game writes holds, in memory: read through a read-only
// connection of its own, which sees the other copy's last commit whole and never writes.
ReadCopy readHeldIntoMemory(const fs::path& file) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        ReadCopy none{nullptr, failure(db, rc)};
        sqlite3_close(db);
        return none;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    ReadCopy read = intoMemory(db);
    sqlite3_close(db);
    if (!read.db) return read;
    Finding shape = checkShape(read.db);
    if (shape.verdict == Verdict::Store && shape.unsummed) shape = makeReady(read.db, shape);
    if (shape.verdict != Verdict::Store) {
        sqlite3_close(read.db);
        return {nullptr, shape};
    }
    return read;
}

}  // namespace

fs::path brokenName(const fs::path& file) {
    for (int n = 1; n <= kMaxBrokenNames; ++n) {
        const fs::path candidate = withSuffix(file, n == 1 ? ".broken" : ".broken-" + std::to_string(n));
        bool taken = present(candidate);
        for (const char* suffix : kCompanions) taken = taken || present(withSuffix(candidate, suffix));
        if (!taken) return candidate;
    }
    return {};
}

OpenedStore openStoreFile(const fs::path& file, const Log& log) {
    auto inMemory = [&](sqlite3* db) {
        OpenedStore out;
        out.db = db;
        return out;
    };
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            log(noSaving(file, "cannot create its folder: " + ec.message()));
            return inMemory(openMemory(log));
        }
    }
    const fs::file_type type = fs::status(file, ec).type();
    if (type == fs::file_type::directory) {
        log(noSaving(file, "it is a folder"));
        return inMemory(openMemory(log));
    }
    // A FIFO or a device would hang the open or feed it endless bytes: only plain files are stores.
    if (type != fs::file_type::not_found && type != fs::file_type::regular && type != fs::file_type::none) {
        log(noSaving(file, "it is not a plain file"));
        return inMemory(openMemory(log));
    }

    // One writer: a store another copy of the game holds is only read, for this run.
    WriterLock lock = WriterLock::claim(file);
    if (lock.state() == WriterLock::State::Taken) {
        ReadCopy copy = readHeldIntoMemory(file);
        if (copy.db) {
            log("Preferences store " + file.string() +
                " is in use by another copy of the game; this copy reads its saved progress but keeps nothing this run");
            return inMemory(copy.db);
        }
        log("Preferences store " + file.string() + " is in use by another copy of the game and cannot be read (" +
            copy.finding.problem + "); this copy plays on a store of its own and keeps nothing this run");
        return inMemory(openMemory(log));
    }

    OpenedStore out;
    out.fresh = type == fs::file_type::not_found;
    if (type == fs::file_type::regular && fs::file_size(file, ec) == 0 && !ec) {
        log("Preferences store " + file.string() + " is an empty file (0 bytes); it is used as a fresh store");
        out.fresh = true;
    }
    if (out.fresh) makeFresh(file);
    Opened opened = tryOpen(file);
    if (!opened.db && opened.finding.verdict == Verdict::NotAStore) {
        const std::string& problem = opened.finding.problem;
        const fs::path aside = brokenName(file);
        const std::string moveError = moveAside(file, aside);
        if (!moveError.empty()) {
            log("Preferences store " + file.string() + " is not readable (" + problem +
                ") and could not be moved aside (" + moveError + "); settings will not be saved this run");
            return inMemory(openMemory(log));
        }
        log("Preferences store " + file.string() + " is not readable (" + problem + "); moved it to " + aside.string() +
            " and started a fresh store");
        out.fresh = true;
        makeFresh(file);
        opened = tryOpen(file);
    }
    // Saved progress that cannot be written is still read: the run plays on a copy in memory.
    std::string denied;
    if (opened.db && !writable(opened.db)) {
        sqlite3_close(opened.db);
        opened.db = nullptr;
        denied = "it is read-only";
    } else if (!opened.db && opened.finding.verdict == Verdict::CannotUse && deniedWriting(opened.finding.code)) {
        denied = opened.finding.problem;
    }
    if (!denied.empty() && present(file)) {
        ReadCopy copy = readIntoMemory(file);
        if (copy.db) {
            log("Preferences store " + file.string() + " cannot be written (" + denied +
                "); the saved progress is read from it, but progress will not be kept this run");
            return inMemory(copy.db);
        }
        log("Preferences store " + file.string() + " cannot be written (" + denied + ") nor read (" +
            copy.finding.problem + "); it is left as it is and settings will not be saved this run");
        return inMemory(openMemory(log));
    }
    if (!opened.db && opened.finding.verdict == Verdict::Busy) {
        log("Preferences store " + file.string() + " is held by another program (" + opened.finding.problem +
            "); this copy plays on a store of its own and keeps nothing this run");
        return inMemory(openMemory(log));
    }
    if (!opened.db) {
        log(noSaving(file, denied.empty() ? opened.finding.problem : denied));
        return inMemory(openMemory(log));
    }
    out.db = opened.db;
    out.lock = std::move(lock);
    out.onFile = true;
    return out;
}

}  // namespace qb::prefs
