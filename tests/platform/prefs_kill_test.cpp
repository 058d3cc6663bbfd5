// The preferences store under a kill: a writer keeps writing and dies; the store it leaves must
// open cleanly and hold only whole values, each from a write that was made, and every write
// that had returned must be there.
#include "platform/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>

namespace {

namespace fs = std::filesystem;
using qb::PrefsStore;

// The value of "s" that goes with "k" = i: i in decimal, repeated so that it spans several
// pages of the file and a torn write would show. 0 stands for "not written yet".
std::string textFor(int i, int repeats) {
    if (i == 0) return "";
    std::string s;
    const std::string digits = std::to_string(i);
    for (int n = 0; n < repeats; ++n) s += digits;
    return s;
}

// The writer. Keeps "s" == textFor(k) or textFor(k - 1) at every moment: it opens the store,
// completes the pair if a kill split it, then for i = k + 1, ... writes "k" = i, calls
// wroteK(i) once that write has returned, and writes "s" = textFor(i). It closes and reopens
// the store every four pairs, so kills also land in opening and closing.
void writePairs(const fs::path& file, int repeats, int pairs, const PrefsStore::Log& log,
                const std::function<void(int)>& wroteK) {
    for (int done = 0; done < pairs;) {
        PrefsStore store(file, log);
        const int k = store.getInt("k", 0);
        if (store.getString("s") != textFor(k, repeats)) store.setString("s", textFor(k, repeats));
        for (int i = k + 1; i <= k + 4 && done < pairs; ++i, ++done) {
            const std::string text = textFor(i, repeats);  // made first, so a kill finds SQLite at work
            store.setInt("k", i);
            wroteK(i);
            store.setString("s", text);
        }
    }
}

// Checks the store a dead writer left: it opens without complaint, "k" holds at least the last
// value whose write had returned, and "s" is whole and goes with "k".
void expectWholeStore(const fs::path& file, int durable, int repeats) {
    std::vector<std::string> lines;
    PrefsStore store(file, [&](const std::string& line) { lines.push_back(line); });
    EXPECT_TRUE(lines.empty()) << lines.front();
    const int k = store.getInt("k", 0);
    EXPECT_GE(k, durable);
    const std::string s = store.getString("s");
    EXPECT_TRUE(s == textFor(k, repeats) || (k > 0 && s == textFor(k - 1, repeats)))
        << "k = " << k << ", s has " << s.size() << " bytes starting " << s.substr(0, 12);
    EXPECT_FALSE(fs::exists(file.string() + ".broken"));
}

struct KillFolder {
    fs::path path = fs::temp_directory_path() / ("quorbel-prefs-kill-" + std::to_string(getpid()));
    KillFolder() { fs::remove_all(path); }
    ~KillFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Reads one report of the child; false at the end of the pipe (the child is gone).
bool readReport(int fd, int& k) {
    int value = 0;
    auto* p = reinterpret_cast<char*>(&value);
    for (size_t got = 0; got < sizeof value;) {
        const ssize_t n = read(fd, p + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    k = value;
    return true;
}

// A child process writes pairs and reports each returned write of "k" on a pipe; the parent
// kills it right after a report, so the kill lands while the long "s" is being written. One
// file for all rounds, so later rounds start from what earlier kills left.
TEST(PrefsKill, KilledProcessLeavesOnlyWholeValues) {
    constexpr int kRepeats = 20000;  // about 5 to 15 pages
    KillFolder folder;
    const fs::path file = folder.path / "prefs.sqlite";
    int durable = 0;
    // Reports to wait for: 0 kills while the store may not even exist yet.
    for (int reports : {0, 1, 2, 3, 5, 6, 9}) {
        SCOPED_TRACE("killed after " + std::to_string(reports) + " reports");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writePairs(
                file, kRepeats, INT_MAX, [](const std::string&) { _exit(3); },
                [&](int k) {
                    if (write(fds[1], &k, sizeof k) != sizeof k) _exit(4);
                });
            _exit(0);
        }
        close(fds[1]);
        bool alive = true;
        for (int n = 0, k = 0; n < reports && alive; ++n)
            if ((alive = readReport(fds[0], k))) durable = k;
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(fds[0]);
        ASSERT_TRUE(alive && WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
        expectWholeStore(file, durable, kRepeats);
    }
    EXPECT_GT(durable, 0);
}

// A file system shim under SQLite that copies the store's files aside just before every
// operation that changes a file (create, write, truncate, sync, delete). Files only change at
// these operations, and what a killed process had written stays with the operating system, so
// the copies are exactly the states a kill at any moment could leave, every one of them. Syncs
// are counted but skipped, as they only matter when the power goes.
namespace snapshots {

struct Snapshot {
    fs::path file;
    int durable;  // the last "k" whose write had returned when the copy was made
};

fs::path watched;  // the store file whose states are copied
fs::path root;     // where the copies go, one folder each
int durableNow = 0;
std::vector<Snapshot> taken;
sqlite3_vfs* real = nullptr;
sqlite3_vfs shim;

void take() {
    const fs::path folder = root / std::to_string(taken.size());
    fs::create_directories(folder);
    for (const char* suffix : {"", "-wal", "-journal", "-shm"}) {
        fs::path from = watched;
        from += suffix;
        if (fs::exists(from)) fs::copy_file(from, folder / (watched.filename().string() + suffix));
    }
    taken.push_back({folder / watched.filename(), durableNow});
}

struct File {
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }  // the real file follows
};

sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }

int xClose(sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); }
int xRead(sqlite3_file* f, void* to, int n, sqlite3_int64 at) { return R(f)->pMethods->xRead(R(f), to, n, at); }
int xWrite(sqlite3_file* f, const void* from, int n, sqlite3_int64 at) {
    take();
    return R(f)->pMethods->xWrite(R(f), from, n, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    take();
    return R(f)->pMethods->xTruncate(R(f), size);
}
int xSync(sqlite3_file*, int) {
    take();
    return SQLITE_OK;
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); }
int xLock(sqlite3_file* f, int level) { return R(f)->pMethods->xLock(R(f), level); }
int xUnlock(sqlite3_file* f, int level) { return R(f)->pMethods->xUnlock(R(f), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return R(f)->pMethods->xShmMap(R(f), page, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) { return R(f)->pMethods->xShmLock(R(f), offset, n, flags); }
void xShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return R(f)->pMethods->xShmUnmap(R(f), deleteFlag); }
int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return R(f)->pMethods->xFetch(R(f), at, n, out); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return R(f)->pMethods->xUnfetch(R(f), at, p); }

const sqlite3_io_methods kMethods = {3,
                                     xClose,
                                     xRead,
                                     xWrite,
                                     xTruncate,
                                     xSync,
                                     xFileSize,
                                     xLock,
                                     xUnlock,
                                     xCheckReservedLock,
                                     xFileControl,
                                     xSectorSize,
                                     xDeviceCharacteristics,
                                     xShmMap,
                                     xShmLock,
                                     xShmBarrier,
                                     xShmUnmap,
                                     xFetch,
                                     xUnfetch};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    if (flags & SQLITE_OPEN_CREATE) take();
    const int rc = real->xOpen(real, name, R(f), flags, outFlags);
    f->pMethods = rc == SQLITE_OK ? &kMethods : nullptr;
    return rc;
}
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    take();
    return real->xDelete(real, name, syncDir);
}

// SQLite's default file system is the shim while this lives.
struct Installed {
    Installed() {
        real = sqlite3_vfs_find(nullptr);
        shim = *real;  // paths, time and randomness stay the real one's
        shim.zName = "quorbel-snapshot-shim";
        shim.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        shim.xOpen = xOpen;
        shim.xDelete = xDelete;
        shim.pNext = nullptr;
        sqlite3_vfs_register(&shim, 1);
    }
    ~Installed() { sqlite3_vfs_unregister(&shim); }
};

}  // namespace snapshots

// Every state a kill could leave during the first creation of the store, three openings and
// closings (with their checkpoints) and a dozen pairs of writes.
TEST(PrefsKill, EveryMomentOfWritingLeavesWholeValues) {
    constexpr int kRepeats = 1500;  // two to four pages for one- and two-digit values
    KillFolder folder;
    snapshots::watched = folder.path / "store" / "prefs.sqlite";
    snapshots::root = folder.path / "moments";
    snapshots::durableNow = 0;
    snapshots::taken.clear();
    {
        std::vector<std::string> lines;
        snapshots::Installed shim;
        writePairs(
            snapshots::watched, kRepeats, 12, [&](const std::string& line) { lines.push_back(line); },
            [](int k) { snapshots::durableNow = k; });
        EXPECT_TRUE(lines.empty()) << lines.front();
    }
    ASSERT_EQ(sqlite3_vfs_find(nullptr), snapshots::real);
    ASSERT_GT(snapshots::taken.size(), 24u);  // at least one operation per write: the shim is in place
    for (size_t n = 0; n < snapshots::taken.size(); ++n) {
        SCOPED_TRACE("killed before file operation " + std::to_string(n));
        expectWholeStore(snapshots::taken[n].file, snapshots::taken[n].durable, kRepeats);
        if (HasFailure()) break;  // one broken moment tells the story; the rest would repeat it
    }
}

}  // namespace

namespace {

// Every state a kill could leave while batches of three writes are made: each batch is there
// whole or not at all, and every batch that had ended is there.
TEST(PrefsKill, EveryMomentOfABatchLeavesAllOfItOrNone) {
    constexpr int kRepeats = 1500;
    KillFolder folder;
    snapshots::watched = folder.path / "store" / "prefs.sqlite";
    snapshots::root = folder.path / "moments";
    snapshots::durableNow = 0;
    snapshots::taken.clear();
    {
        snapshots::Installed shim;
        PrefsStore store(snapshots::watched, [](const std::string& line) { ADD_FAILURE() << line; });
        for (int i = 1; i <= 8; ++i) {
            {
                PrefsStore::Batch together(store);
                store.setInt("a", i);
                store.setString("s", textFor(i, kRepeats));
                store.setInt("b", i);
            }
            snapshots::durableNow = i;
        }
    }
    ASSERT_GT(snapshots::taken.size(), 8u);
    for (size_t n = 0; n < snapshots::taken.size(); ++n) {
        SCOPED_TRACE("killed before file operation " + std::to_string(n));
        std::vector<std::string> lines;
        PrefsStore store(snapshots::taken[n].file, [&](const std::string& line) { lines.push_back(line); });
        EXPECT_TRUE(lines.empty()) << lines.front();
        const int a = store.getInt("a", 0);
        EXPECT_GE(a, snapshots::taken[n].durable);
        EXPECT_EQ(store.getInt("b", 0), a);
        EXPECT_EQ(store.getString("s"), textFor(a, kRepeats));
        if (HasFailure()) break;
    }
}

}  // namespace
