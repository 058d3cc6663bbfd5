// Writes that belong together: one commit for all of them, or none of them kept.
#include "platform/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "../support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using qb::PrefsStore;

class PrefsBatch : public ::testing::Test {
protected:
    test_support::ScratchFolder folder{"quorbel-prefs-batch"};
    fs::path file = folder / "prefs.sqlite";
    std::vector<std::string> lines;
    PrefsStore::Log log = [this](const std::string& line) { lines.push_back(line); };

    // Another tool's connection to the file: runs one statement.
    void sql(const std::string& statement) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
};

// A second copy of the game reads the file as it is on disk: it sees the batch's writes only
// once the outermost batch has ended, and then all of them.
TEST_F(PrefsBatch, WritesReachTheFileTogetherWhenTheOutermostBatchEnds) {
    PrefsStore store(file, log);
    PrefsStore other(file, log);
    store.setInt("Gold", 300);
    {
        PrefsStore::Batch purchase(store);
        store.setInt("Gold", 200);
        {
            PrefsStore::Batch inner(store);
            store.setInt("PlayerSkinNumber4IsLocked", 0);
            store.deleteKey("PlayerSkinNumber");
        }
        EXPECT_EQ(store.getInt("Gold"), 200);  // the batch reads its own writes
        EXPECT_EQ(other.getInt("Gold"), 300);  // ... the file does not have them yet
        EXPECT_FALSE(other.hasKey("PlayerSkinNumber4IsLocked"));
    }
    EXPECT_EQ(other.getInt("Gold"), 200);
    EXPECT_EQ(other.getInt("PlayerSkinNumber4IsLocked", 1), 0);
    EXPECT_TRUE(lines.empty()) << lines.front();
}

// A write of the batch that the file refuses takes the others with it: the balance is not
// paid for a skin that stays locked.
TEST_F(PrefsBatch, AFailedWriteUndoesTheWholeBatch) {
    { PrefsStore(file, log).setInt("Gold", 300); }
    sql("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'PlayerSkinNumber4IsLocked'"
        " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    PrefsStore store(file, log);
    {
        PrefsStore::Batch purchase(store);
        store.setInt("Gold", 200);
        store.setInt("PlayerSkinNumber4IsLocked", 0);
    }
    EXPECT_EQ(store.getInt("Gold"), 300);
    EXPECT_FALSE(store.hasKey("PlayerSkinNumber4IsLocked"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"PlayerSkinNumber4IsLocked\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("none of them is kept"), std::string::npos) << lines[1];
    // The store goes on as before: a later write outside a batch is kept by itself.
    store.setInt("Gold", 250);
    EXPECT_EQ(PrefsStore(file, log).getInt("Gold"), 250);
}

}  // namespace
