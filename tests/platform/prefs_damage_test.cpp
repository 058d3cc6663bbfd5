// Damaged preferences stores, a few bytes of each kind: each is found, said in its one exact
// line, and what can be kept is kept. Nothing damaged is ever read as a value.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "../support/ScratchFolder.h"
#include "platform/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;
using qb::PrefsStore;

constexpr int kPage = 4096;
constexpr int kWalHeader = 32;
constexpr int kFrame = 24 + kPage;

// A folder of the test's own, removed with what it holds.
struct Folder {
    test_support::ScratchFolder scratch{"quorbel-damage"};
    const fs::path& path = scratch.path();
};

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes; }

// Every copy of `pattern` in the file gets byte `at` of it replaced by `by`; how many there were.
int replaceIn(const fs::path& file, const std::string& pattern, size_t at, char by) {
    std::string bytes = bytesOf(file);
    int found = 0;
    for (size_t i = bytes.find(pattern); i != std::string::npos; i = bytes.find(pattern, i + 1), ++found)
        bytes[i + at] = by;
    writeBytes(file, bytes);
    return found;
}

// A store of a few entries, each written once, closed (its log folded into the file).
void smallStore(const fs::path& file) {
    PrefsStore store(file);
    store.setInt("Gold", 250);
    store.setInt("LevelNumber", 7);
    store.setString("isMuted", "F");
}

// The store's files copied to `to` while the store is open and its last commits are only in
// its log: what a game killed there (or a power cut) leaves.
void copyLive(const fs::path& file, const fs::path& to) {
    for (const char* suffix : {"", "-wal", "-commits"})
        if (fs::exists(file.string() + suffix)) fs::copy_file(file.string() + suffix, to.string() + suffix);
}

struct DamageCase {
    const char* name;
    // Makes the damaged store at `file` (its folder exists); the line it must get, with F for
    // the file's name.
    std::function<void(const fs::path& file)> make;
    std::string line;
    std::function<void(PrefsStore& store)> check;  // what is kept
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

std::string named(std::string line, const fs::path& file) {
    for (size_t at; (at = line.find("F")) != std::string::npos && line.compare(at, 1, "F") == 0 &&
                    (at == 0 || line[at - 1] == ' ');)
        line.replace(at, 1, file.string());
    return line;
}

const DamageCase kCases[] = {
    {"RenamedKey",
     [](const fs::path& f) {
         smallStore(f);
         ASSERT_GE(replaceIn(f, "LevelNumber", 1, 'g'), 1);  // LevelNumber becomes LgvelNumber
     },
     "Preferences store F: the entry \"LgvelNumber\" is damaged (it fails its checksum); it is set aside in the table "
     "prefs_aside and reads as absent, the rest is kept",
     [](PrefsStore& s) {
         EXPECT_EQ(s.getInt("LevelNumber", 1), 1);
         EXPECT_FALSE(s.hasKey("LgvelNumber"));
         EXPECT_EQ(s.getInt("Gold"), 250);
         EXPECT_EQ(s.getString("isMuted"), "F");
     }},
    {"ChangedValue",
     [](const fs::path& f) {
         smallStore(f);
         ASSERT_GE(replaceIn(f, std::string("LevelNumber\x07", 12), 11, '\x87'), 1);  // 7 becomes -121
     },
     "Preferences store F: the entry \"LevelNumber\" is damaged (it fails its checksum); it is set aside in the table "
     "prefs_aside and reads as absent, the rest is kept",
     [](PrefsStore& s) {
         EXPECT_EQ(s.getInt("LevelNumber", 1), 1);
         EXPECT_EQ(s.getInt("Gold"), 250);
     }},
    {"CutLog",
     [](const fs::path& f) {
         const fs::path live = f.string() + ".live";
         {
             PrefsStore store(live);
             store.setInt("Gold", 777);
             store.setInt("Gold", 4985);  // its own commit: two more frames (its page and the header's)
             copyLive(live, f);
         }
         ASSERT_EQ(fs::file_size(f.string() + "-wal"), static_cast<uintmax_t>(kWalHeader + 4 * kFrame));
         fs::resize_file(f.string() + "-wal", kWalHeader + 3 * kFrame);
     },
     "Preferences store F: opened behind its own count (at commit 1 of 2): the changes of its last 1 commits are lost; "
     "its write-ahead log was cut or damaged",
     [](PrefsStore& s) { EXPECT_EQ(s.getInt("Gold"), 777); }},
    {"FlippedLog",
     [](const fs::path& f) {
         const fs::path live = f.string() + ".live";
         {
             PrefsStore store(live);
             store.setInt("Gold", 777);
             store.setInt("Gold", 4985);
             copyLive(live, f);
         }
         std::string wal = bytesOf(f.string() + "-wal");
         wal[kWalHeader + 3 * kFrame + 24 + 100] ^= 0x10;  // inside the last frame
         writeBytes(f.string() + "-wal", wal);
     },
     "Preferences store F: opened behind its own count (at commit 1 of 2): the changes of its last 1 commits are lost; "
     "its write-ahead log was cut or damaged",
     [](PrefsStore& s) { EXPECT_EQ(s.getInt("Gold"), 777); }},
    {"SchemaFormatByte",
     [](const fs::path& f) {
         smallStore(f);
         std::string bytes = bytesOf(f);
         bytes[47] ^= 0x40;  // the schema format number: "unsupported file format"
         writeBytes(f, bytes);
     },
     "Preferences store F is not readable (unsupported file format); moved it to F.broken and started a fresh store",
     [](PrefsStore& s) { EXPECT_TRUE(s.all().empty()); }},
    {"ZeroBytes", [](const fs::path& f) { writeBytes(f, ""); },
     "Preferences store F is an empty file (0 bytes); it is used as a fresh store",
     [](PrefsStore& s) { EXPECT_TRUE(s.all().empty()); }},
    {"Fifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); },
     "Preferences store F cannot be opened (it is not a plain file); settings will not be saved this run",
     [](PrefsStore& s) {
         s.setInt("Gold", 3);
         EXPECT_EQ(s.getInt("Gold"), 3);  // the run plays on in memory
     }},
};

class PrefsDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PrefsDamage, IsSaidInItsOneLineAndTheRestIsKept) {
    Folder folder;
    const fs::path file = folder.path / "prefs.sqlite";
    GetParam().make(file);
    if (HasFatalFailure()) return;
    std::vector<std::string> lines;
    {
        PrefsStore store(file, [&](const std::string& line) { lines.push_back(line); });
        GetParam().check(store);
        EXPECT_EQ(lines, std::vector<std::string>{named(GetParam().line, file)});
    }
    // Said once: the store it leaves opens without a word.
    if (fs::is_regular_file(file)) {
        lines.clear();
        PrefsStore again(file, [&](const std::string& line) { lines.push_back(line); });
        GetParam().check(again);
        EXPECT_TRUE(lines.empty()) << lines.front();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsDamage, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A store damaged where SQLite itself finds it, with commits still in its log: it is set aside
// with its log exactly as they were found (closing the connection must not fold the log into
// the damaged file first).
TEST(PrefsDamageAside, AStoreWithALiveLogIsSetAsideAsFound) {
    Folder folder;
    const fs::path file = folder.path / "prefs.sqlite";
    const fs::path live = folder.path / "live.sqlite";
    {
        PrefsStore store(live);
        for (int i = 0; i < 300; ++i) store.setString("key" + std::to_string(i), std::string(200, char('a' + i % 26)));
    }
    {
        PrefsStore store(live);
        store.setInt("Gold", 5);
        copyLive(live, file);
    }
    std::string bytes = bytesOf(file);
    ASSERT_GT(bytes.size(), 8u * kPage);
    std::fill(bytes.begin() + 6 * kPage, bytes.begin() + 7 * kPage, '\xff');
    writeBytes(file, bytes);
    const std::string wal = bytesOf(file.string() + "-wal");
    ASSERT_FALSE(wal.empty());

    std::vector<std::string> lines;
    PrefsStore store(file, [&](const std::string& line) { lines.push_back(line); });
    ASSERT_EQ(lines.size(), 1u);
    const std::string start = "Preferences store " + file.string() + " is not readable (damaged database: ";
    const std::string end = "); moved it to " + file.string() + ".broken and started a fresh store";
    EXPECT_EQ(lines[0].rfind(start, 0), 0u) << lines[0];
    EXPECT_EQ(lines[0].substr(lines[0].size() - std::min(lines[0].size(), end.size())), end) << lines[0];
    EXPECT_TRUE(bytesOf(file.string() + ".broken") == bytes) << "the damaged file was changed before it was set aside";
    EXPECT_TRUE(bytesOf(file.string() + ".broken-wal") == wal)
        << "its log was changed before it was set aside (" << fs::file_size(file.string() + ".broken-wal") << " of "
        << wal.size() << " bytes kept)";
}

// A store written before the entries had checksums opens as it was, and its entries are guarded
// from then on.
TEST(PrefsDamageAside, AStoreWithoutChecksumsIsGivenThemNotRefused) {
    Folder folder;
    const fs::path file = folder.path / "prefs.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, value NOT NULL)"
                           " WITHOUT ROWID; INSERT INTO prefs VALUES ('LevelNumber', 7), ('Name', 'Blue Fox')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::vector<std::string> lines;
    {
        PrefsStore store(file, [&](const std::string& line) { lines.push_back(line); });
        EXPECT_EQ(store.getInt("LevelNumber"), 7);
        EXPECT_EQ(store.getString("Name"), "Blue Fox");
        EXPECT_TRUE(lines.empty()) << lines.front();
    }
    ASSERT_GE(replaceIn(file, std::string("LevelNumber\x07", 12), 11, '\x09'), 1);
    PrefsStore store(file, [&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(store.getInt("LevelNumber", 1), 1) << "the damage is found now";
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
