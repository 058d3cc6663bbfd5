// The preferences store: values, types, persistence, and files that are not stores.
#include "platform/prefs/PrefsStore.h"

#include "platform/prefs/EntrySum.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

namespace {

namespace fs = std::filesystem;
using qb::PrefsStore;
using Value = PrefsStore::Value;

// A fresh folder under the system temp folder, removed with all it holds at the end.
struct TempFolder {
    fs::path path;
    TempFolder() {
        // Counts the folders made in this process, so two alive at once differ by number, while
        // the process id keeps test programs running side by side apart.
        static int made = 0;
        path = fs::temp_directory_path() / ("quorbel-prefs-" + std::to_string(getpid()) + "-" + std::to_string(++made));
        // An earlier process with the same id may have died before its destructor ran; its
        // leftovers would otherwise look like this test's own files.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() {
        // Takes the error code instead of letting remove_all throw, since an exception leaving a
        // destructor ends the whole test program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::string readBytes(const fs::path& p) {
    // A file that cannot be opened reads as an empty string, the same as an empty file, so callers
    // that need the file to exist must check for that.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    // Does not make folders: the parent must exist already, or nothing is written and no error is
    // raised.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on `file` through a connection of its own, as another tool would (one that knows the
// entries' checksum function, entry_sum).
void rawSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // ASSERT only leaves this function, not the test that called it; the caller runs on with the
    // failure recorded.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    qb::prefs::addEntrySum(db);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

class PrefsStoreTest : public ::testing::Test {
protected:
    // Must stay ahead of `file`, which is built from its path: members are initialized in the
    // order they are declared. The stores are locals of the test bodies, so they close before this
    // folder is removed.
    TempFolder folder;
    fs::path file = folder.path / "home" / "data" / "prefs.sqlite";  // its folders do not exist yet
    std::vector<std::string> lines;
    // Holds `this` and appends to `lines`. Stores made in a test body are destroyed before the
    // fixture, so a line logged while closing still has somewhere to go.
    PrefsStore::Log log = [this](const std::string& line) { lines.push_back(line); };
};

struct Row {
    std::string key;
    Value value;
};

const std::vector<Row>& roundTripRows() {
    // The rows sit at the edges: both ends of int, an empty key and an empty value, quotes that
    // would break SQL pasted together from text, and a value of 100000 bytes, far more than one
    // 4096-byte page. "nul inside" passes its length, 4, because a string built from the bare
    // literal would stop at the first zero byte and hold just "a".
    static const std::vector<Row> rows = {
        {"LevelNumber", 7},
        {"Gold", 0},
        {"debt", -42},
        {"lowest", INT_MIN},
        {"highest", INT_MAX},
        {"isMuted", std::string("T")},
        {"empty", std::string()},
        {"unicode", std::string("Ünïcødé 🙈 かくれんぼ")},
        {"ключ", 5},
        {"a'); DROP TABLE x;--", std::string("Robert'); DROP TABLE prefs;--")},
        {"\" OR 1=1 --", 3},
        {"prefs", std::string("%_*?")},
        {"", std::string("the empty key")},
        {"nul inside", std::string("a\0b\0", 4)},
        {"long", std::string(100000, 'x')},
        {"PlayerSkinNumber3IsLocked", 1},
    };
    return rows;
}

// The fallbacks 99 and "fallback" occur in no row, so a read that finds nothing cannot pass for
// the stored value. Zero and the empty string are rows themselves, which is why hasKey is checked
// too.
void expectHolds(const PrefsStore& store, const Row& row) {
    SCOPED_TRACE("key \"" + row.key + "\"");
    EXPECT_TRUE(store.hasKey(row.key));
    if (const int* v = std::get_if<int>(&row.value)) {
        EXPECT_EQ(store.getInt(row.key, 99), *v);
        EXPECT_EQ(store.getString(row.key, "fallback"), "fallback");  // an int does not read as a string
    } else {
        const std::string& s = std::get<std::string>(row.value);
        EXPECT_EQ(store.getString(row.key, "fallback"), s);
        EXPECT_EQ(store.getInt(row.key, 99), 99);  // a string does not read as an int, even "5"
    }
}

TEST_F(PrefsStoreTest, ValuesRoundTripAndSurviveReopening) {
    // The map supplies the order all() is compared with: std::string compares bytes as unsigned,
    // so the empty key comes first, capitals precede small letters, and the Cyrillic key comes
    // last.
    std::map<std::string, Value> expected;
    {
        PrefsStore store(file, log);
        EXPECT_EQ(store.file(), file);
        for (const Row& row : roundTripRows()) {
            if (const int* v = std::get_if<int>(&row.value))
                store.setInt(row.key, *v);
            else
                store.setString(row.key, std::get<std::string>(row.value));
            expected[row.key] = row.value;
        }
        // Runs after all the writes rather than after each one, so a write that disturbed an
        // earlier key would show.
        for (const Row& row : roundTripRows()) expectHolds(store, row);
    }
    // The first store has been closed by the end of its block, so these values can only come from
    // disk.
    PrefsStore reopened(file, log);
    for (const Row& row : roundTripRows()) expectHolds(reopened, row);
    EXPECT_EQ(reopened.all(),
              (std::vector<std::pair<std::string, Value>>(expected.begin(), expected.end())));  // sorted by key
    EXPECT_TRUE(lines.empty()) << lines.front();
}

// SQLite converts text that looks like a number when a column has a numeric type, so "5" could
// come back as 5. Both reads must give the fallback -1; a 0 for the empty string would be just as
// wrong.
TEST_F(PrefsStoreTest, NumbersStoredAsTextStayText) {
    PrefsStore store(file, log);
    store.setString("Gold", "5");
    EXPECT_EQ(store.getInt("Gold", -1), -1);
    store.setString("isSilent", "");
    EXPECT_EQ(store.getInt("isSilent", -1), -1);
    EXPECT_TRUE(lines.empty());
}

TEST_F(PrefsStoreTest, WritingTheOtherTypeReplacesTheValue) {
    PrefsStore store(file, log);
    store.setInt("Version", 5);
    store.setString("Version", "five");
    EXPECT_EQ(store.getInt("Version", -1), -1);
    EXPECT_EQ(store.getString("Version"), "five");
    store.setInt("Version", 6);
    EXPECT_EQ(store.getString("Version", "none"), "none");
    EXPECT_EQ(store.getInt("Version"), 6);
    // One entry, not two: the int and the string share a single row per key, and the last write
    // decides its type.
    EXPECT_EQ(store.all(), (std::vector<std::pair<std::string, Value>>{{"Version", 6}}));
}

TEST_F(PrefsStoreTest, AbsentAndDeletedKeysReadAsFallback) {
    {
        PrefsStore store(file, log);
        EXPECT_FALSE(store.hasKey("Cash"));
        EXPECT_EQ(store.getInt("Cash", 12), 12);
        EXPECT_EQ(store.getString("Cash", "none"), "none");
        store.setInt("Cash", 30);
        store.setInt("Gold", 40);
        EXPECT_TRUE(store.hasKey("Cash"));
        store.deleteKey("Cash");
        // Deleting a key that is not there is no error; the check for no log lines at the end
        // covers it.
        store.deleteKey("never written");
        EXPECT_FALSE(store.hasKey("Cash"));
        EXPECT_EQ(store.getInt("Cash", 12), 12);
    }
    // Shows that the deletion itself reached the disk, and that it took only its own key: Gold
    // keeps its 40.
    PrefsStore reopened(file, log);
    EXPECT_FALSE(reopened.hasKey("Cash"));
    EXPECT_EQ(reopened.getInt("Gold"), 40);
    EXPECT_TRUE(lines.empty());
}

TEST_F(PrefsStoreTest, EveryReadAsksTheFile) {
    PrefsStore first(file, log);
    PrefsStore second(file, log);  // a second connection stands in for a write from elsewhere
    first.setInt("LevelNumber", 2);
    EXPECT_EQ(second.getInt("LevelNumber", 1), 2);
    second.setString("LevelNumber", "x");
    // The expected 1 is the fallback, as the key now holds a string. A store that remembered its
    // own write would still answer 2.
    EXPECT_EQ(first.getInt("LevelNumber", 1), 1);
    second.deleteKey("LevelNumber");
    EXPECT_FALSE(first.hasKey("LevelNumber"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(PrefsStoreTest, RefusedWriteIsLoggedNotPretended) {
    PrefsStore store(file, log);
    store.setInt("Gold", 1);
    // Pulls the table away beneath the open store, which works only while the store holds no write
    // lock between calls.
    rawSql(file, "DROP TABLE prefs");
    store.setInt("Gold", 5);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"Gold\""), std::string::npos) << lines[0];
    // Neither the refused 5 nor the earlier 1 may come back, so the store must not keep values of
    // its own beside the file.
    EXPECT_EQ(store.getInt("Gold", -1), -1);
    EXPECT_EQ(lines.size(), 2u);  // and so is the read that cannot find the table
}

TEST_F(PrefsStoreTest, OddStoredValuesReadAsAbsentAndAreReportedOnce) {
    { PrefsStore create(file, log); }
    // The table has to exist first, hence the store opened and closed above. 1099511627776 is 2 to
    // the 40th, an integer to SQLite but too large for int. The UPDATE gives each row its matching
    // checksum, so the complaint can only be about the kind of value.
    rawSql(file,
           "INSERT INTO prefs (key, value) VALUES ('ratio', 0.5), ('huge', 1099511627776), ('picture', x'00ff'),"
           " ('Gold', 3); UPDATE prefs SET sum = entry_sum(key, value)");
    PrefsStore store(file, log);
    for (const char* key : {"ratio", "huge", "picture"}) {
        SCOPED_TRACE(key);
        lines.clear();
        // The key counts as present although both typed reads below give their fallbacks. Those
        // two reads together may log just one line.
        EXPECT_TRUE(store.hasKey(key));
        EXPECT_EQ(store.getInt(key, 9), 9);
        EXPECT_EQ(store.getString(key, "f"), "f");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(std::string("\"") + key + "\""), std::string::npos) << lines[0];
    }
    lines.clear();
    // all() leaves the three odd rows out and, having been reported already, they add no further
    // line.
    EXPECT_EQ(store.all(), (std::vector<std::pair<std::string, Value>>{{"Gold", 3}}));
    EXPECT_TRUE(lines.empty());
    store.setInt("ratio", 2);  // writing a proper value makes the key whole again
    EXPECT_EQ(store.getInt("ratio"), 2);
}

// How each kind of bad file is made; `file` does not exist when it runs.
struct BrokenCase {
    const char* name;
    void (*make)(const fs::path& file);
};

// GoogleTest finds this by argument type and prints the case name in failures; without it, it
// would dump the struct's raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

// 300 values of 200 bytes make 60000 bytes, more than 14 pages of 4096, so cases can cut or
// overwrite pages and still leave others. The store closes on return, which brings the values into
// the file itself instead of its log.
void makeStoreWithManyKeys(const fs::path& file) {
    PrefsStore store(file);
    for (int i = 0; i < 300; ++i) store.setString("key" + std::to_string(i), std::string(200, char('a' + i % 26)));
}

// Three kinds of bad file: bytes that are no database, real stores cut or overwritten, and sound
// databases whose tables are not the store's. The last kind passes SQLite's own checks, so only a
// look at the schema can tell. The lambdas capture nothing, as they must to convert to plain
// function pointers.
const BrokenCase kBrokenCases[] = {
    {"Garbage",
     [](const fs::path& f) {
         std::string bytes;
         for (int i = 0; i < 300; ++i) bytes += "this is not a preferences store\n";
         writeBytes(f, bytes);
     }},
    {"ShortGarbage", [](const fs::path& f) { writeBytes(f, "x"); }},
    {"HeaderThenGarbage",
     [](const fs::path& f) { writeBytes(f, std::string("SQLite format 3\0", 16) + std::string(5000, '\xee')); }},
    {"TruncatedStore",
     [](const fs::path& f) {
         makeStoreWithManyKeys(f);
         // 8192 is exactly two pages, so what remains ends on a page boundary and only the page
         // count gives the loss away. The next case cuts inside the last page instead.
         fs::resize_file(f, 8192);
     }},
    {"StoreShortByAFewBytes",
     [](const fs::path& f) {
         makeStoreWithManyKeys(f);
         fs::resize_file(f, fs::file_size(f) - 5);
     }},
    {"BalanceStoreShortByAFewBytes",  // SQLite alone reads its Gold as 0 and finds nothing wrong
     [](const fs::path& f) {
         { PrefsStore(f).setInt("Gold", 250); }
         fs::resize_file(f, fs::file_size(f) - 5);
     }},
    {"StoreWithAPageOverwritten",
     [](const fs::path& f) {
         makeStoreWithManyKeys(f);
         std::string bytes = readBytes(f);
         ASSERT_GT(bytes.size(), 4u * 4096);
         // Fills the fourth page, bytes 12288 to 16383. The length stays right, so a comparison of
         // sizes cannot notice. The size check above keeps the range inside the string.
         std::fill(bytes.begin() + 3 * 4096, bytes.begin() + 4 * 4096, '\xff');
         writeBytes(f, bytes);
     }},
    {"OtherProgramsDatabase",
     [](const fs::path& f) { rawSql(f, "CREATE TABLE scores (name, points); INSERT INTO scores VALUES ('a', 1)"); }},
    {"PrefsTableWithoutPrimaryKey", [](const fs::path& f) { rawSql(f, "CREATE TABLE prefs (key TEXT, value)"); }},
    {"PrefsTableWithTypedValue",
     [](const fs::path& f) { rawSql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER)"); }},
    {"PrefsTableWithExtraColumn",
     [](const fs::path& f) { rawSql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value, note)"); }},
    {"PrefsIsAView",
     [](const fs::path& f) { rawSql(f, "CREATE TABLE t (key, value); CREATE VIEW prefs AS SELECT * FROM t"); }},
};

// Uses WithParamInterface because the fixture already brings in testing::Test; TestWithParam would
// bring in a second one.
class PrefsBrokenFileTest : public PrefsStoreTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(PrefsBrokenFileTest, IsMovedAsideWithOneLineAndAFreshStoreIsUsed) {
    fs::create_directories(file.parent_path());
    GetParam().make(file);
    // Read before the store opens the file, to compare with the moved one later. An empty result
    // would mean the case made nothing, and an empty file is treated as a fresh store, not a
    // broken one.
    const std::string original = readBytes(file);
    ASSERT_FALSE(original.empty());
    const fs::path aside = file.string() + ".broken";
    {
        PrefsStore store(file, log);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(aside.string()), std::string::npos) << lines[0];
        EXPECT_TRUE(store.all().empty());
        store.setInt("LevelNumber", 4);
        EXPECT_EQ(store.getInt("LevelNumber"), 4);
    }
    EXPECT_EQ(readBytes(aside), original);
    PrefsStore reopened(file, log);
    EXPECT_EQ(reopened.getInt("LevelNumber"), 4);
    EXPECT_EQ(lines.size(), 1u);  // the fresh store is a good one
}

// The case names become parts of test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Kinds, PrefsBrokenFileTest, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, BrokenFilesNeverReplaceEarlierBrokenOnes) {
    fs::create_directories(file.parent_path());
    writeBytes(file.string() + ".broken", "first");
    // Only a companion name is taken here, yet the number 2 must be passed over as a whole: a
    // broken store moves together with its log, which would land on this file. So "second" goes to
    // 3 and "third" to 4.
    writeBytes(file.string() + ".broken-2-wal", "a companion of a second one");
    writeBytes(file, "second");
    { PrefsStore store(file, log); }
    writeBytes(file, "third");
    { PrefsStore store(file, log); }
    EXPECT_EQ(readBytes(file.string() + ".broken"), "first");
    EXPECT_EQ(readBytes(file.string() + ".broken-2-wal"), "a companion of a second one");
    EXPECT_EQ(readBytes(file.string() + ".broken-3"), "second");
    EXPECT_EQ(readBytes(file.string() + ".broken-4"), "third");
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(PrefsStoreTest, EmptyFilesAreFreshStores) {
    fs::create_directories(file.parent_path());
    for (const char* kind : {"zero bytes", "database without tables"}) {
        SCOPED_TRACE(kind);
        lines.clear();
        // Does nothing on the first pass, when no file exists. On the second, the store of the
        // first pass has already been closed at the end of the loop body.
        fs::remove(file);
        const bool zero = std::string(kind) == "zero bytes";
        if (zero)
            writeBytes(file, "");
        else
            rawSql(file, "PRAGMA user_version = 3");
        PrefsStore store(file, log);
        store.setString("isMuted", "F");
        EXPECT_EQ(store.getString("isMuted"), "F");
        // An empty file is no store the game leaves (it makes its first one aside, then moves it in).
        if (zero)
            EXPECT_EQ(lines, std::vector<std::string>{"Preferences store " + file.string() +
                                                      " is an empty file (0 bytes); it is used as a fresh store"});
        else
            EXPECT_TRUE(lines.empty());
        EXPECT_FALSE(fs::exists(file.string() + ".broken"));
    }
}

TEST_F(PrefsStoreTest, UnopenableFileIsLeftAloneAndTheRunGoesOnInMemory) {
    fs::create_directories(file / "something inside");  // the store's name is taken by a folder
    PrefsStore store(file, log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
    // The write goes to memory and reads back, with no second line: the one at opening covers the
    // whole run.
    store.setInt("Gold", 10);
    EXPECT_EQ(store.getInt("Gold"), 10);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_TRUE(fs::is_directory(file / "something inside"));
    EXPECT_FALSE(fs::exists(file.string() + ".broken"));
}

TEST(PrefsDefaultFile, LivesInTheUsersDataFolder) {
    TempFolder home;
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the pointer getenv returned. Afterwards
    // `saved` only tells whether the variable was set at all, so unset and empty are restored
    // differently.
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_DATA_HOME", home.path.c_str(), 1);
    const fs::path file = PrefsStore::defaultFile("QuorbelTests", "Prefs");
    if (saved)
        setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(file, home.path / "QuorbelTests" / "Prefs" / "prefs.sqlite");
    // Nothing in the test makes these folders, so defaultFile must create them itself.
    EXPECT_TRUE(fs::is_directory(file.parent_path()));
}

}  // namespace
