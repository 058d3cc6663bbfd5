#pragma once
// The preferences store: the player's lasting state (progress, balances, unlocks, settings) as named
// ints and strings in one SQLite file.
//
// Recipe:
//   qb::PrefsStore prefs(qb::PrefsStore::defaultFile(org, app), logLine);  // once, at app start
//   int level = prefs.getInt("LevelNumber", 1);
//   prefs.setInt("LevelNumber", level + 1);   // kept when this returns
//   {
//       qb::PrefsStore::Batch purchase(prefs);   // writes that belong together
//       prefs.setInt("Gold", gold - price);
//       prefs.setInt("Item4IsLocked", 0);
//   }                                            // both kept here, or neither
//
// What it does:
// - One writer: the copy of the game that opens the store first holds it while it runs; a second
//   copy finds it held, says so in one line, and plays on what it read, keeping nothing.
// - Every read asks the file; nothing is kept in memory, so the file is the one source of truth.
// - Every write is its own committed transaction, kept when the call returns even if the game
//   is killed or crashes right after; a kill at any moment leaves each key with either its old
//   or its new value, never a torn one.
// - Every entry keeps a checksum of its key and value. An entry that fails it (a flipped byte)
//   is named in one line, moved to the table prefs_aside of the same file and reads as absent;
//   the rest of the store is kept. A store from before the checksums gets them on opening.
// - Every commit is counted in the store and in "<file>-commits" beside it; a store that opens
//   behind that count (its write-ahead log cut or damaged) says how many commits it lost.
// - Writes made while a Batch lives are one transaction instead, committed when the outermost
//   Batch ends: a kill leaves all of them or none. Reads inside the batch see its writes. When
//   one of them fails, the others are undone too (logged), so they never part.
// - A key holds one value: writing an int over a string (or the other way) replaces it. Reading
//   a key with the other type, or a key that is absent, gives the fallback.
// - A file that is not a store (garbage, damaged, someone else's database, any failure to open
//   it other than another program holding it) is moved aside to "<file>.broken" (".broken-2",
//   ... when taken), with its "-wal" exactly as found, with one log line, and a fresh store is
//   used. An empty (0-byte) file is used as a fresh store, with one line saying so.
//   So is a file shorter than the pages it counts (SQLite would read the missing bytes as zeros).
//   A file that may be read but not written (a read-only file or folder) is read into memory:
//   the saved progress shows and the game plays on, after one log line saying progress will not
//   be kept. A file that cannot be opened at all (a folder, no permission) is left alone; the
//   store then lives in memory for this run, after one log line saying settings will not be saved.
// - Failed reads and writes log one line naming the file, the key and SQLite's reason.
//
// Limits: use from one thread. Not copyable. A Batch must not outlive its store nor span a
// wait of a timed routine (other writes of that time would join it). Values are 32-bit ints and byte strings (any bytes,
// including NUL); a stored value of another kind (real, blob, out-of-range integer, written by
// some other tool) reads as absent and is reported once per key per opening.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace qb {

namespace prefs {
class CommitCount;
class WriterLock;
}  // namespace prefs

class PrefsStore {
public:
    using Log = std::function<void(const std::string&)>;  // one plain line per problem
    using Value = std::variant<int, std::string>;

    // Writes that belong together: those made while it lives reach the file in one commit when
    // the outermost Batch ends, or none of them does. Batches nest.
    class Batch {
    public:
        explicit Batch(PrefsStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PrefsStore& store_;
    };

    // Opens or creates the store file, creating missing parent folders. Without a log, problems
    // go to the running engine's log.
    explicit PrefsStore(std::filesystem::path file, Log log = {});
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // An absent key, or one holding the other type, reads as the fallback.
    int getInt(const std::string& key, int fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    // Each write is kept when it returns (a killed game keeps it); a failure is logged.
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);  // an absent key is fine
    // Every key with its value, sorted by key (byte order).
    std::vector<std::pair<std::string, Value>> all() const;
    // The file asked for, even when the store fell back to memory.
    const std::filesystem::path& file() const;

    // The default file in the user's data folder: SDL's pref path for (org, app) + "prefs.sqlite".
    // Creates that folder. Without a user data folder (no home), "prefs.sqlite" in the current one.
    static std::filesystem::path defaultFile(const std::string& org, const std::string& app);

private:
    // The stored value of `key`; empty when absent, of an odd kind, or unreadable (logged).
    std::optional<Value> lookup(const std::string& key) const;
    std::optional<Value> readValue(sqlite3_stmt* row, const std::string& key) const;
    void write(const std::string& key, const Value& value);
    void problem(const std::string& what) const;
    void beginBatch();
    void endBatch();
    void endTransaction();
    // Commits the open transaction, counting it; SQLite's result.
    int commit() const;
    long long storedCommits() const;
    void checkCommitCount(bool fresh);
    // Moves the entries that fail their checksum aside, one log line each; true if there were any.
    bool setAsideDamage() const;

    std::filesystem::path file_;
    Log log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;             // key -> value
    sqlite3_stmt* selectAll_ = nullptr;          // every key and value, by key
    sqlite3_stmt* upsert_ = nullptr;             // key, value -> stored
    sqlite3_stmt* remove_ = nullptr;             // key -> gone
    sqlite3_stmt* commits_ = nullptr;            // -> the commits counted in the store
    std::unique_ptr<prefs::WriterLock> lock_;    // this copy's claim on the file
    std::unique_ptr<prefs::CommitCount> count_;  // the count beside the file (null off the file)
    mutable std::set<std::string> reportedOdd_;  // keys whose odd value was already logged
    int batchDepth_ = 0;                         // Batches alive
    bool inTransaction_ = false;                 // the outermost Batch's transaction is open
    int batchWrites_ = 0;                        // writes made in it
    bool batchFailed_ = false;                   // one of them failed: all are undone
};

}  // namespace qb
