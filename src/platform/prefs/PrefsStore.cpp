/*
 * Keeps named ints and strings in a SQLite table through four statements prepared once at opening.
 * Reads bind a key, step and turn the row into a typed value; writes and deletes step a statement
 * that commits by itself unless a Batch has opened a transaction. Batches count their depth, so
 * the outermost one begins and ends that transaction, and the writes between update a shared count
 * and failure flag that decide between COMMIT and ROLLBACK. A failed step becomes a log line, and
 * a single-key read then gives its fallback or false.
 */
#include "platform/prefs/PrefsStore.h"

#include "platform/core/Log.h"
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
    // Runs after the caller has built its return value and read any error text, as both depend on
    // the statement's last step. Clearing the bindings keeps one call's key from reaching the
    // next.
    ~InUse() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (db) sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    return s;
}

// The explicit length lets a text hold NUL bytes, and SQLITE_TRANSIENT makes SQLite take its own
// copy, so the string need not outlive the call.
int bindText(sqlite3_stmt* s, int index, const std::string& text) {
    return sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Copies the bytes out, because SQLite's pointer holds only until the next step or reset. A null
// pointer, which SQLite gives for a zero-length blob, becomes an empty string.
std::string columnBytes(sqlite3_stmt* s, int col) {
    const void* bytes = sqlite3_column_blob(s, col);
    return bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(sqlite3_column_bytes(s, col)))
                 : std::string();
}

// A key as it appears in a log line: quoted, control bytes written as \xNN so a line stays one line.
std::string quoted(const std::string& key) {
    std::string out = "\"";
    // Unsigned, so UTF-8 bytes from 0x80 up are not taken for control bytes. A newline becomes the
    // four characters \x0A, which fill hex together with the closing NUL.
    for (unsigned char c : key) {
        if (c < 0x20 || c == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file, Log log) : file_(std::move(file)), log_(std::move(log)) {
    if (!log_) log_ = [](const std::string& line) { logLine(line); };
    db_ = prefs::openStoreFile(file_, log_);
    select_ = prepare(db_, "SELECT value FROM prefs WHERE key = ?1");
    selectAll_ = prepare(db_, "SELECT key, value FROM prefs ORDER BY key");
    // One statement in autocommit mode: it is its own transaction, committed before step returns.
    upsert_ = prepare(db_,
                      "INSERT INTO prefs (key, value) VALUES (?1, ?2)"
                      " ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    remove_ = prepare(db_, "DELETE FROM prefs WHERE key = ?1");
    if (db_ && !(select_ && selectAll_ && upsert_ && remove_))
        problem("cannot prepare its statements (" + std::string(sqlite3_errmsg(db_)) + ")");
}

PrefsStore::~PrefsStore() {
    if (inTransaction_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);  // a Batch left alive
    // Statements go before the connection, as sqlite3_close refuses while one is unfinalized.
    // Finalizing a null one does nothing.
    for (sqlite3_stmt* s : {select_, selectAll_, upsert_, remove_}) sqlite3_finalize(s);
    sqlite3_close(db_);  // the last connection also folds the WAL back into the file
}

void PrefsStore::problem(const std::string& what) const { log_("Preferences store " + file_.string() + ": " + what); }

std::optional<PrefsStore::Value> PrefsStore::readValue(sqlite3_stmt* row, const std::string& key) const {
    const int col = sqlite3_column_count(row) - 1;  // the value is the last column of both reads
    const char* odd = nullptr;
    switch (sqlite3_column_type(row, col)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(row, col);
            // 2147483647 is returned, while 2147483648 is one past INT_MAX and reads as absent
            // rather than being cut down by the cast.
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
    // insert says whether the key is new to the set, so repeated reads log once. A successful
    // write takes the key out again, so a later odd value is reported anew.
    if (reportedOdd_.insert(key).second)
        problem(quoted(key) + " holds " + odd + ", not an int or a string; it reads as absent");
    return std::nullopt;
}

std::optional<PrefsStore::Value> PrefsStore::lookup(const std::string& key) const {
    if (!select_) return std::nullopt;
    InUse use{select_};
    int rc = bindText(select_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(select_);
    // One step is enough: the upsert's ON CONFLICT needs key to be unique, so at most one row
    // matches. SQLITE_DONE means the key is absent, which is no error.
    if (rc == SQLITE_ROW) return readValue(select_, key);
    if (rc != SQLITE_DONE) problem("could not read " + quoted(key) + " (" + sqlite3_errmsg(db_) + ")");
    return std::nullopt;
}

int PrefsStore::getInt(const std::string& key, int fallback) const {
    const std::optional<Value> v = lookup(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : fallback;
}

std::string PrefsStore::getString(const std::string& key, const std::string& fallback) const {
    std::optional<Value> v = lookup(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(std::move(*v)) : fallback;
}

// Looks only for a row, so it is true even for a value of an odd kind that getInt and getString
// read as absent.
bool PrefsStore::hasKey(const std::string& key) const {
    if (!select_) return false;
    InUse use{select_};
    int rc = bindText(select_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) problem("could not read " + quoted(key) + " (" + sqlite3_errmsg(db_) + ")");
    return false;
}

void PrefsStore::write(const std::string& key, const Value& value) {
    if (!upsert_) {
        problem("could not save " + quoted(key) + " (the store is not open)");
        return;
    }
    InUse use{upsert_};
    int rc = bindText(upsert_, 1, key);
    if (rc == SQLITE_OK)
        rc = std::holds_alternative<int>(value) ? sqlite3_bind_int64(upsert_, 2, std::get<int>(value))
                                                : bindText(upsert_, 2, std::get<std::string>(value));
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
    // A failed bind skips the step and arrives here with its own code, so this one test covers
    // both.
    if (rc != SQLITE_DONE) {
        problem("could not save " + quoted(key) + " (" + sqlite3_errmsg(db_) + ")");
        if (inTransaction_) batchFailed_ = true;
        return;
    }
    if (inTransaction_) ++batchWrites_;
    reportedOdd_.erase(key);
}

PrefsStore::Batch::Batch(PrefsStore& store) : store_(store) { store_.beginBatch(); }

PrefsStore::Batch::~Batch() { store_.endBatch(); }

void PrefsStore::beginBatch() {
    // The depth is counted even without a database or inside an outer batch, because every
    // endBatch takes one off again.
    if (batchDepth_++ > 0 || !db_) return;
    // IMMEDIATE takes the write lock now, so a second copy of the game cannot slip a write
    // between the batch's reads and its writes.
    const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        problem(std::string("could not start writes that belong together (") + sqlite3_errmsg(db_) +
                "); they are saved one by one");
        // inTransaction_ stays false, so each write commits alone and endBatch finds nothing to
        // settle.
        return;
    }
    inTransaction_ = true;
    batchWrites_ = 0;
    batchFailed_ = false;
}

void PrefsStore::endBatch() {
    // With two nested batches the inner end takes the depth from 2 to 1 and returns; the outer one
    // takes it to 0 and settles the transaction.
    if (--batchDepth_ > 0 || !inTransaction_) return;
    inTransaction_ = false;
    if (batchFailed_) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (batchWrites_ > 0)
            problem("undid the " + std::to_string(batchWrites_) +
                    " writes made together with the one that failed; none of them is kept");
        return;
    }
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        problem("could not save " + std::to_string(batchWrites_) + " writes made together (" + sqlite3_errmsg(db_) +
                "); none of them is kept");
        // A failed COMMIT, on a busy file for instance, can leave the transaction open, and the
        // next BEGIN would then fail. The rollback comes after the message, as it would replace
        // SQLite's error text.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void PrefsStore::setInt(const std::string& key, int value) { write(key, Value(value)); }

void PrefsStore::setString(const std::string& key, const std::string& value) { write(key, Value(value)); }

void PrefsStore::deleteKey(const std::string& key) {
    if (!remove_) {
        problem("could not delete " + quoted(key) + " (the store is not open)");
        return;
    }
    InUse use{remove_};
    int rc = bindText(remove_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(remove_);
    // Deleting an absent key also ends in SQLITE_DONE and counts as a write of the batch.
    if (rc != SQLITE_DONE) {
        problem("could not delete " + quoted(key) + " (" + sqlite3_errmsg(db_) + ")");
        if (inTransaction_) batchFailed_ = true;
    } else if (inTransaction_) {
        ++batchWrites_;
    }
}

std::vector<std::pair<std::string, PrefsStore::Value>> PrefsStore::all() const {
    std::vector<std::pair<std::string, Value>> out;
    if (!selectAll_) return out;
    InUse use{selectAll_};
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
        std::string key = columnBytes(selectAll_, 0);
        if (std::optional<Value> v = readValue(selectAll_, key)) out.emplace_back(std::move(key), std::move(*v));
    }
    // After an error the rows read so far are still returned, so the list can be incomplete.
    if (rc != SQLITE_DONE) problem(std::string("could not list its keys (") + sqlite3_errmsg(db_) + ")");
    return out;
}

const std::filesystem::path& PrefsStore::file() const { return file_; }

std::filesystem::path PrefsStore::defaultFile(const std::string& org, const std::string& app) {
    char* folder = SDL_GetPrefPath(org.c_str(), app.c_str());
    if (!folder) return "prefs.sqlite";
    std::filesystem::path file = std::filesystem::path(folder) / "prefs.sqlite";
    SDL_free(folder);
    return file;
}

}  // namespace qb
