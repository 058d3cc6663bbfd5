// Writes of the economy that belong together are kept together: when the store refuses one of
// them, the others are not kept either (a kill between them would otherwise leave the same
// half: gold paid for a skin that stays locked, locks without the version mark).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "../screens/skinpanel_fixture.h"

namespace panels_test {
namespace {

// Another tool makes the store refuse every write of `key` (a full disk refuses all alike).
void refuse(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string sql = "CREATE TRIGGER refuseInsert BEFORE INSERT ON prefs WHEN NEW.key = '" + key +
                            "' BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                            "CREATE TRIGGER refuseUpdate BEFORE UPDATE ON prefs WHEN NEW.key = '" + key +
                            "' BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

using PurchaseTogether = PanelsTest;

TEST_F(PurchaseTogether, AnUnlockTheStoreCannotKeepTakesNoGold) {
    load();
    prefs->setInt("Gold", price(4) + 5);
    refuse(prefs->file(), SkinController::LockKey(4));
    ui().OnSkinSelect(4);
    EXPECT_EQ(prefs->getInt("Gold", -1), price(4) + 5);
    EXPECT_EQ(prefs->getInt(SkinController::LockKey(4), -1), 1);
    EXPECT_EQ(prefs->getInt("PlayerSkinNumber", -1), -1) << "the skin is not worn either";
    EXPECT_FALSE(shown(ui().LockedSkinPanel)) << "no purchase is announced";
}

TEST_F(PurchaseTogether, TheFirstRunLocksOnlyWithTheVersionMark) {
    std::filesystem::path file = prefs->file();
    { qb::PrefsStore create(file); }
    refuse(file, "Version");
    load();
    for (int n = 1; n <= 10; ++n) EXPECT_FALSE(prefs->hasKey(SkinController::LockKey(n))) << n;
    EXPECT_EQ(prefs->getInt("Version", 0), 0) << "the next start runs the first-run setup again, whole";
}

}  // namespace
}  // namespace panels_test
