// A store file must hold every page it counts; pages that only its write-ahead log holds are
// normal (a kill before a checkpoint), pages that nothing holds make the store damaged.
#include "platform/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "../support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using qb::PrefsStore;

std::string valueFor(int i) { return std::string(300, static_cast<char>('a' + i % 26)) + std::to_string(i); }

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A run that writes `count` keys from `first` on and is killed before it closes the store:
// the writes are committed in the log, and no checkpoint has copied them into the file.
void writeAndDie(const fs::path& file, int first, int count) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* store = new PrefsStore(file, [](const std::string&) { _exit(3); });
        for (int i = first; i < first + count; ++i) store->setString("key" + std::to_string(i), valueFor(i));
        _exit(0);  // no destructor: the log stays as a kill leaves it
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

class PrefsLength : public ::testing::Test {
protected:
    test_support::ScratchFolder folder{"quorbel-prefs-length"};
    fs::path file = folder / "prefs.sqlite";
    fs::path wal = folder / "prefs.sqlite-wal";
    std::vector<std::string> lines;
    PrefsStore::Log log = [this](const std::string& line) { lines.push_back(line); };
};

TEST_F(PrefsLength, PagesThatOnlyTheLogHoldsAreRead) {
    { PrefsStore(file, log).setInt("Gold", 250); }
    const auto closedSize = fs::file_size(file);
    writeAndDie(file, 0, 60);  // some 6 pages more, all in the log
    ASSERT_EQ(fs::file_size(file), closedSize);
    ASSERT_GT(fs::file_size(wal), 5 * 4096u);

    PrefsStore store(file, log);
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_EQ(store.getInt("Gold"), 250);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(store.getString("key" + std::to_string(i)), valueFor(i)) << i;
    EXPECT_FALSE(fs::exists(file.string() + ".broken"));
}

// The file was complete when the last run began; it then lost its tail, and that run's log
// changed one value only, so nothing holds the lost bytes.
TEST_F(PrefsLength, ABitCutFromAFileBesideALogIsDamage) {
    {
        PrefsStore store(file, log);
        for (int i = 0; i < 60; ++i) store.setString("key" + std::to_string(i), valueFor(i));
    }
    writeAndDie(file, 0, 1);
    ASSERT_TRUE(fs::exists(wal));
    fs::resize_file(file, fs::file_size(file) - 5);
    const std::string cut = readBytes(file);

    PrefsStore store(file, log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cut short"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(file.string() + ".broken"), std::string::npos) << lines[0];
    EXPECT_EQ(readBytes(file.string() + ".broken"), cut);
    EXPECT_TRUE(fs::exists(file.string() + ".broken-wal"));  // the log went with it
    EXPECT_TRUE(store.all().empty());
}

}  // namespace
