/*
 * Serves named ints and strings through one SQLite connection and statements that are prepared at
 * opening and reused. A read steps its statement, copies the row out, and lets setAsideDamage move
 * failing entries once that statement is reset. A write or delete opens a Batch: alone it becomes
 * a transaction of its own, inside a caller's Batch it joins the open one. batchWrites_ and
 * batchFailed_ carry the outcome to endBatch, which either rolls back or goes through commit(),
 * where the commit is counted. A null connection or statement makes reads give their fallback and
 * writes log a line.
 */
#include "platform/prefs/PrefsStore.h"

#include "platform/core/Log.h"
#include "platform/prefs/CommitCount.h"
#include "platform/prefs/PrefsFile.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <sqlite3.h>

#include <climits>
#include <cstdio>

namespace qb {

namespace {

// Resets a kept statement when a call is done with it, so that no read stays open (an open
// read would pin an old snapshot of the file and hold back checkpoints).
struct InUse {
    sqlite3_stmt* s;
    ~InUse() {
        sqlite3_reset(s);
        // A reset keeps the bound values, so they are cleared separately; otherwise the copies of
        // the last key and value would stay in memory until the next bind.
        sqlite3_clear_bindings(s);
    }
};

// Gives null when there is no connection or the SQL does not compile, so callers test the
// statement rather than a result code. The persistent flag tells SQLite the statement will be kept
// for long. The caller owns it and must finalize it before the connection closes.
sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (db) sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    return s;
}

// The length is passed explicitly, so a NUL inside the text is kept. SQLITE_TRANSIENT makes SQLite
// take its own copy, so the string need not outlive the call.
int bindText(sqlite3_stmt* s, int index, const std::string& text) {
    return sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string columnBytes(sqlite3_stmt* s, int col) {
    // The blob call comes before the byte count, the order SQLite asks for, so that the count fits
    // the form just fetched. A null pointer is also what a zero-length blob gives, hence the empty
    // string.
    const void* bytes = sqlite3_column_blob(s, col);
    return bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(sqlite3_column_bytes(s, col)))
                 : std::string();
}

// Damaged entries named one by one in the log before the rest are only counted.
constexpr int kNamedDamage = 5;
// A key in a log line is cut to this many bytes.
constexpr std::size_t kQuotedKey = 60;

// A key as it appears in a log line: quoted, control bytes written as \xNN so a line stays one
// line, and a long one cut short with "...".
std::string shownKey(const std::string& whole) {
    const bool cut = whole.size() > kQuotedKey;
    const std::string key = cut ? whole.substr(0, kQuotedKey) : whole;
    std::string out = "\"";
    // Unsigned, so bytes of 0x80 and above do not turn negative and pass for control bytes. A tab
    // comes out as \x09: four characters and the closing NUL fill hex. The cut counts bytes before
    // escaping, so the shown text can be longer than kQuotedKey.
    for (unsigned char c : key) {
        if (c < 0x20 || c == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + (cut ? "...\"" : "\"");
}

}  // namespace

// The order matters. The log is settled first because opening already reports through it. The
// commit count is checked before damage is set aside, since that move is itself a commit: with 7
// in the store and 8 beside it, moving first would raise the store to 8 and hide the lost commit.
PrefsStore::PrefsStore(std::filesystem::path file, Log log) : file_(std::move(file)), log_(std::move(log)) {
    if (!log_) log_ = [](const std::string& line) { logLine(line); };
    prefs::OpenedStore opened = prefs::openStoreFile(file_, log_);
    db_ = opened.db;
    lock_ = std::make_unique<prefs::WriterLock>(std::move(opened.lock));
    // Each read also says whether the entry still matches its checksum.
    select_ = prepare(db_, "SELECT value, sum IS entry_sum(key, value) FROM prefs WHERE key = ?1");
    // IS gives 0 rather than NULL when an entry has no sum, so such an entry counts as damaged.
    // entry_sum is not built into SQLite; the connection must already know it here, or the
    // statement does not compile.
    selectAll_ = prepare(db_, "SELECT key, value, sum IS entry_sum(key, value) FROM prefs ORDER BY key");
    upsert_ = prepare(db_,
                      "INSERT INTO prefs (key, value, sum) VALUES (?1, ?2, entry_sum(?1, ?2))"
                      " ON CONFLICT (key) DO UPDATE SET value = excluded.value, sum = excluded.sum");
    remove_ = prepare(db_, "DELETE FROM prefs WHERE key = ?1");
    commits_ = prepare(db_, "PRAGMA user_version");
    if (db_ && !(select_ && selectAll_ && upsert_ && remove_ && commits_))
        problem("cannot prepare its statements (" + std::string(sqlite3_errmsg(db_)) + ")");
    if (opened.onFile) checkCommitCount(opened.fresh);
    setAsideDamage();
}

PrefsStore::~PrefsStore() {
    if (inTransaction_) endTransaction();  // a Batch left alive
    // Statements go before the connection, because sqlite3_close refuses to close while one is
    // left. Finalizing or closing null does nothing, so a store that never opened passes through
    // as well. The writer lock is a member and is let go only after this body, when the file is
    // closed.
    for (sqlite3_stmt* s : {select_, selectAll_, upsert_, remove_, commits_}) sqlite3_finalize(s);
    sqlite3_close(db_);  // the last connection also folds the WAL back into the file
}

long long PrefsStore::storedCommits() const {
    if (!commits_) return 0;
    InUse use{commits_};
    // The value is taken before InUse resets the statement, so no read is open when commit() goes
    // on to COMMIT.
    return sqlite3_step(commits_) == SQLITE_ROW ? sqlite3_column_int64(commits_, 0) : 0;
}

// The store counts its commits in its header (user_version) and in a file beside it; opening
// behind that file means commits were lost after they had been made.
void PrefsStore::checkCommitCount(bool fresh) {
    count_ = std::make_unique<prefs::CommitCount>(prefs::CommitCount::open(file_));
    if (!count_->problem().empty()) problem(count_->problem());
    const long long stored = storedCommits();
    // With 12 beside the store and 9 in it, this reports commit 9 of 12 and 3 lost commits. A
    // store ahead of the count is no loss: a kill between COMMIT and the record leaves exactly
    // that.
    if (!fresh && count_->last() && *count_->last() > stored)
        problem("opened behind its own count (at commit " + std::to_string(stored) + " of " +
                std::to_string(*count_->last()) + "): the changes of its last " +
                std::to_string(*count_->last() - stored) + " commits are lost; its write-ahead log was cut or damaged");
    // Brings the file beside the store level with it in either direction, so a loss is reported at
    // one opening and not again at the next.
    if (!count_->last() || *count_->last() != stored) count_->record(stored);
}

// Every entry that fails its checksum moves to the aside table (kept there, never read again),
// with one line naming it; the rest of the store stays as it is.
bool PrefsStore::setAsideDamage() const {
    // Const because the read methods call it, though it writes to the file. They must have reset
    // their own statement first. True means damage was found, even if the move failed.
    if (!db_) return false;
    std::vector<std::string> damaged;
    {
        // IS NOT also catches a NULL sum, which an ordinary inequality would skip.
        sqlite3_stmt* find = prepare(db_, "SELECT CAST(key AS BLOB) FROM prefs WHERE sum IS NOT entry_sum(key, value)");
        if (!find) return false;
        while (sqlite3_step(find) == SQLITE_ROW) damaged.push_back(columnBytes(find, 0));
        sqlite3_finalize(find);
    }
    if (damaged.empty()) return false;
    // Inside a Batch the move joins the open transaction, as SQLite does not nest BEGIN; it then
    // stands or falls with that Batch.
    const bool own = !inTransaction_;
    if (own && sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        problem(std::to_string(damaged.size()) + " entries fail their checksum and cannot be set aside (" +
                sqlite3_errmsg(db_) + "); they read as absent");
        return true;
    }
    // The copy comes before the delete, and both use the same condition inside one transaction, so
    // they cover the same rows. sqlite3_exec stops at the first statement that fails, so a failed
    // copy is never followed by the delete.
    const std::string move = std::string("CREATE TABLE IF NOT EXISTS ") + prefs::kAsideTable +
                             " (key, value, sum); INSERT INTO " + prefs::kAsideTable +
                             " SELECT key, value, sum FROM prefs WHERE sum IS NOT entry_sum(key, value);"
                             " DELETE FROM prefs WHERE sum IS NOT entry_sum(key, value)";
    int rc = sqlite3_exec(db_, move.c_str(), nullptr, nullptr, nullptr);
    // Taken now, because the ROLLBACK below would replace SQLite's message.
    const std::string why = rc == SQLITE_OK ? "" : sqlite3_errmsg(db_);
    if (own) {
        if (rc == SQLITE_OK) rc = commit();
        else sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    const std::string where = rc == SQLITE_OK ? std::string("set aside in the table ") + prefs::kAsideTable
                                              : "not set aside (" + why + ")";
    for (size_t i = 0; i < damaged.size() && i < kNamedDamage; ++i)
        problem("the entry " + shownKey(damaged[i]) + " is damaged (it fails its checksum); it is " + where +
                " and reads as absent, the rest is kept");
    // With 7 damaged entries, five get a line each and this one counts the other 2.
    if (damaged.size() > kNamedDamage)
        problem(std::to_string(damaged.size() - kNamedDamage) + " more damaged entries are " + where);
    return true;
}

// Ends the open transaction with its commit counted, in the store and beside it.
int PrefsStore::commit() const {
    const long long next = storedCommits() + 1;
    sqlite3_exec(db_, ("PRAGMA user_version = " + std::to_string(next % 2147483648LL)).c_str(), nullptr, nullptr,
                 nullptr);
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    // Recorded only after COMMIT has succeeded. The other way round, a kill in between would leave
    // the file beside the store ahead and look like a lost commit.
    if (rc == SQLITE_OK && count_) count_->record(next % 2147483648LL);
    return rc;
}

void PrefsStore::endTransaction() {
    inTransaction_ = false;
    const int rc = commit();
    // SQLite ends the transaction itself on some errors; autocommit is off only while one is still
    // open, so ROLLBACK runs only when there is something to undo.
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void PrefsStore::problem(const std::string& what) const { log_("Preferences store " + file_.string() + ": " + what); }

std::optional<PrefsStore::Value> PrefsStore::readValue(sqlite3_stmt* row, const std::string& key) const {
    // Counting from the end lets both reads share this: select_ has 2 columns, so the value is
    // column 0; selectAll_ has the key in front, so it is column 1.
    const int col = sqlite3_column_count(row) - 2;  // the value, then whether it matches its sum
    if (sqlite3_column_int(row, col + 1) != 1) return std::nullopt;  // damaged: the caller sets it aside
    const char* odd = nullptr;
    switch (sqlite3_column_type(row, col)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(row, col);
            // SQLite integers have 64 bits. A stored 3000000000 does not fit and is reported
            // instead of being cut to a wrong number.
            if (v >= INT_MIN && v <= INT_MAX) return Value(static_cast<int>(v));
            odd = "an integer out of the int range";
            break;
        }
        case SQLITE_TEXT:
            return Value(columnBytes(row, col));
        case SQLITE_FLOAT:
            odd = "a real number";
            break;
        case SQLITE_BLOB:
            odd = "a blob";
            break;
        default:
            odd = "no value";
            break;
    }
    // insert says whether the key was new, so repeated reads of the same odd entry log one line.
    if (reportedOdd_.insert(key).second)
        problem(shownKey(key) + " holds " + odd + ", not an int or a string; it reads as absent");
    return std::nullopt;
}

std::optional<PrefsStore::Value> PrefsStore::lookup(const std::string& key) const {
    if (!select_) return std::nullopt;
    bool damaged = false;
    std::optional<Value> value;
    {
        InUse use{select_};
        int rc = bindText(select_, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_step(select_);
        if (rc == SQLITE_ROW) {
            damaged = sqlite3_column_int(select_, 1) != 1;
            value = readValue(select_, key);
        } else if (rc != SQLITE_DONE) {
            problem("could not read " + shownKey(key) + " (" + sqlite3_errmsg(db_) + ")");
        }
    }
    // Runs after the block above has reset select_, so the move does not start under this read.
    if (damaged) setAsideDamage();
    return value;
}

int PrefsStore::getInt(const std::string& key, int fallback) const {
    const std::optional<Value> v = lookup(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : fallback;
}

std::string PrefsStore::getString(const std::string& key, const std::string& fallback) const {
    std::optional<Value> v = lookup(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(std::move(*v)) : fallback;
}

// Looks at the row and its checksum without decoding the value, so the value's kind plays no part
// in the answer.
bool PrefsStore::hasKey(const std::string& key) const {
    if (!select_) return false;
    bool damaged = false;
    {
        InUse use{select_};
        int rc = bindText(select_, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_step(select_);
        if (rc == SQLITE_ROW) {
            damaged = sqlite3_column_int(select_, 1) != 1;
            if (!damaged) return true;
        } else if (rc != SQLITE_DONE) {
            problem("could not read " + shownKey(key) + " (" + sqlite3_errmsg(db_) + ")");
        }
    }
    if (damaged) setAsideDamage();
    return false;
}

void PrefsStore::write(const std::string& key, const Value& value) {
    if (!upsert_) {
        problem("could not save " + shownKey(key) + " (the store is not open)");
        return;
    }
    Batch single(*this);  // one write alone is a transaction of its own, counted as a commit
    // Declared after the Batch so that it is destroyed first: the statement is reset before
    // endBatch commits. Swapping the two lines would leave the write statement unfinished at
    // COMMIT, which SQLite refuses.
    InUse use{upsert_};
    int rc = bindText(upsert_, 1, key);
    if (rc == SQLITE_OK)
        rc = std::holds_alternative<int>(value) ? sqlite3_bind_int64(upsert_, 2, std::get<int>(value))
                                                : bindText(upsert_, 2, std::get<std::string>(value));
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) {
        problem("could not save " + shownKey(key) + " (" + sqlite3_errmsg(db_) + ")");
        // Only marks the failure; later writes in the same Batch still run, and endBatch undoes
        // them all.
        if (inTransaction_) batchFailed_ = true;
        return;
    }
    if (inTransaction_) ++batchWrites_;
    // The key now holds an int or a string, so an odd value found there later deserves a new line.
    reportedOdd_.erase(key);
}

PrefsStore::Batch::Batch(PrefsStore& store) : store_(store) { store_.beginBatch(); }

PrefsStore::Batch::~Batch() { store_.endBatch(); }

void PrefsStore::beginBatch() {
    // The depth is raised even without a connection, because endBatch lowers it every time. Only
    // the outermost Batch gets past this line.
    if (batchDepth_++ > 0 || !db_) return;
    // IMMEDIATE takes the write lock now, so a second copy of the game cannot slip a write
    // between the batch's reads and its writes.
    const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        problem(std::string("could not start writes that belong together (") + sqlite3_errmsg(db_) +
                "); they are saved one by one");
        return;
    }
    inTransaction_ = true;
    batchWrites_ = 0;
    batchFailed_ = false;
}

void PrefsStore::endBatch() {
    if (--batchDepth_ > 0 || !inTransaction_) return;
    inTransaction_ = false;
    // Rolling back a Batch without writes keeps reads alone from raising the commit count. If the
    // second of three writes fails, batchWrites_ ends at 2 and the line speaks of 2 undone writes.
    // A single failed write has 0 and was already logged by write().
    if (batchFailed_ || batchWrites_ == 0) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (batchFailed_ && batchWrites_ > 0)
            problem("undid the " + std::to_string(batchWrites_) +
                    " writes made together with the one that failed; none of them is kept");
        return;
    }
    const int rc = commit();
    if (rc != SQLITE_OK) {
        problem("could not save " + std::to_string(batchWrites_) + (batchWrites_ == 1 ? " write" : " writes made together") +
                " (" + sqlite3_errmsg(db_) + "); none of them is kept");
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void PrefsStore::setInt(const std::string& key, int value) { write(key, Value(value)); }

void PrefsStore::setString(const std::string& key, const std::string& value) { write(key, Value(value)); }

void PrefsStore::deleteKey(const std::string& key) {
    if (!remove_) {
        problem("could not delete " + shownKey(key) + " (the store is not open)");
        return;
    }
    Batch single(*this);
    InUse use{remove_};
    int rc = bindText(remove_, 1, key);
    // Deleting an absent key also ends in SQLITE_DONE, so it counts as a write and is committed.
    if (rc == SQLITE_OK) rc = sqlite3_step(remove_);
    if (rc != SQLITE_DONE) {
        problem("could not delete " + shownKey(key) + " (" + sqlite3_errmsg(db_) + ")");
        if (inTransaction_) batchFailed_ = true;
    } else if (inTransaction_) {
        ++batchWrites_;
    }
}

std::vector<std::pair<std::string, PrefsStore::Value>> PrefsStore::all() const {
    std::vector<std::pair<std::string, Value>> out;
    if (!selectAll_) return out;
    bool damaged = false;
    {
        InUse use{selectAll_};
        int rc;
        while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
            std::string key = columnBytes(selectAll_, 0);
            // Damage is only noted during the walk and moved once after it, so rows are not
            // deleted under the statement that is reading them.
            damaged = damaged || sqlite3_column_int(selectAll_, 2) != 1;
            if (std::optional<Value> v = readValue(selectAll_, key)) out.emplace_back(std::move(key), std::move(*v));
        }
        // The loop also ends on an error; the entries read until then are still returned.
        if (rc != SQLITE_DONE) problem(std::string("could not list its keys (") + sqlite3_errmsg(db_) + ")");
    }
    if (damaged) setAsideDamage();
    return out;
}

const std::filesystem::path& PrefsStore::file() const { return file_; }

std::filesystem::path PrefsStore::defaultFile(const std::string& org, const std::string& app) {
    char* folder = SDL_GetPrefPath(org.c_str(), app.c_str());
    if (!folder) return "prefs.sqlite";
    std::filesystem::path file = std::filesystem::path(folder) / "prefs.sqlite";
    // SDL allocated the folder string, so SDL must free it; the path above already holds its own
    // copy.
    SDL_free(folder);
    return file;
}

}  // namespace qb
