// The browser's write-through: a sync is asked for exactly when a watched file changed since
// the last look (the real store's writes, on the desktop's file system).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/prefs/BrowserStorage.h"
#include "platform/prefs/PrefsStore.h"
#include "../support/ScratchFolder.h"

namespace {

TEST(BrowserStorage, AsksForASyncAfterEveryChangeOfTheStoreAndOnlyThen) {
    test_support::ScratchFolder folder{"quorbel-browser-storage"};
    const auto file = folder.path() / "prefs.sqlite";
    // None of the three files exists yet, so absence is the starting state. The log is watched too
    // because a commit can land there and leave the main file as it was.
    qb::BrowserStorage storage({file, folder.path() / "prefs.sqlite-wal", folder.path() / "prefs.sqlite-journal"});
    EXPECT_FALSE(storage.flushIfChanged()) << "nothing there, nothing changed";
    qb::PrefsStore prefs(file, [](const std::string&) {});
    storage.flushIfChanged();   // the store's creation
    EXPECT_FALSE(storage.flushIfChanged()) << "no write since the last look";
    // Opening the store may already have counted a flush, so the total is measured from here.
    const int before = storage.flushes();
    struct Step { const char* what; std::function<void()> act; bool changes; };
    const Step steps[] = {
        {"a write", [&] { prefs.setInt("LevelNumber", 2); }, true},
        {"a read", [&] { (void)prefs.getInt("LevelNumber"); }, false},
        {"a batch of two writes", [&] {
             // The batch ends with this lambda, so both writes are committed before the loop
             // looks, and they count as one change.
             qb::PrefsStore::Batch purchase(prefs);
             prefs.setInt("Gold", 10);
             prefs.setInt("PlayerSkinNumber4IsLocked", 0);
         }, true},
        {"a key taken away", [&] { prefs.deleteKey("Gold"); }, true},
        {"nothing", [] {}, false},
    };
    int expected = before;
    // The steps share one store and run in order: the key taken away is the one the batch wrote.
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(storage.flushIfChanged(), s.changes) << s.what;
        expected += s.changes ? 1 : 0;
        EXPECT_FALSE(storage.flushIfChanged()) << "once per change: " << s.what;
    }
    // Three of the five steps change something, so the count ends at before + 3.
    EXPECT_EQ(storage.flushes(), expected);
}

TEST(BrowserStorage, AFileThatGoesAwayIsAChange) {
    test_support::ScratchFolder folder{"quorbel-browser-storage"};
    const auto file = folder.path() / "records.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // storage first looks at it.
    std::ofstream(file) << "{}";
    qb::BrowserStorage storage({file});
    EXPECT_FALSE(storage.flushIfChanged());
    std::filesystem::remove(file);
    EXPECT_TRUE(storage.flushIfChanged());
    EXPECT_FALSE(storage.flushIfChanged());
}

}  // namespace
