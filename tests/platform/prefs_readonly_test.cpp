// A store that may be read but not written (a read-only folder or file): the saved progress
// shows, one line says progress will not be kept, the game plays on in memory, and the file is
// left exactly as it was.
#include "platform/prefs/PrefsStore.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "../support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using qb::PrefsStore;

constexpr uid_t kNobody = 65534;  // root may write anything: the check runs as this user then

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The store with Gold = 250, in the shape each case needs.
enum class Shape { Closed, KilledWithItsLog, KilledWithOnlyItsLog, RollbackJournal };

void makeStore(const fs::path& file, Shape shape) {
    if (shape == Shape::RollbackJournal) {  // as an older build or another tool would leave it
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, value NOT NULL) WITHOUT ROWID;"
                               "INSERT INTO prefs VALUES ('Gold', 250)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        return;
    }
    if (shape == Shape::Closed) {
        PrefsStore(file).setInt("Gold", 250);
        return;
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        (new PrefsStore(file))->setInt("Gold", 250);
        _exit(0);  // killed: the value is only in the log
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(fs::exists(file.string() + "-wal"));
    if (shape == Shape::KilledWithOnlyItsLog) fs::remove(file.string() + "-shm");
}

struct Case {
    const char* name;
    Shape shape;
    bool folderWritable;
    bool fileWritable;
    bool companionsWritable;  // the log and its index, where a kill left them
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kCases[] = {
    {"ReadOnlyFolder", Shape::Closed, false, true, true},
    {"ReadOnlyFolderAfterAKill", Shape::KilledWithItsLog, false, false, false},
    {"ReadOnlyFolderWithOnlyTheLog", Shape::KilledWithOnlyItsLog, false, true, true},
    {"ReadOnlyFolderOldJournal", Shape::RollbackJournal, false, true, true},
    {"ReadOnlyFile", Shape::Closed, true, false, true},
};

class PrefsReadOnly : public ::testing::TestWithParam<Case> {
protected:
    test_support::ScratchFolder scratch{"quorbel-prefs-readonly"};
    fs::path home = scratch / "home";
    fs::path file = home / "prefs.sqlite";

    // Takes writing away, runs the store in a child (as an unprivileged user under root) and
    // gives back what it saw, one fact a line.
    std::vector<std::string> playReadOnly() {
        std::vector<fs::path> entries{home};
        for (const auto& e : fs::directory_iterator(home)) entries.push_back(e.path());
        for (const fs::path& p : entries) {
            if (geteuid() == 0) {
                EXPECT_EQ(chown(p.c_str(), kNobody, kNobody), 0);
            }
            if (p == home) {
                chmod(p.c_str(), GetParam().folderWritable ? 0755 : 0555);
            } else {
                const bool writable = p == file ? GetParam().fileWritable : GetParam().companionsWritable;
                chmod(p.c_str(), writable ? 0644 : 0444);
            }
        }
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(5);
            std::ostringstream report;
            {
                std::vector<std::string> lines;
                PrefsStore store(file, [&](const std::string& l) { lines.push_back(l); });
                report << "gold " << store.getInt("Gold") << "\n";
                store.setInt("Gold", 100);
                report << "gold after a write " << store.getInt("Gold") << "\n";
                for (const auto& l : lines) report << "log " << l << "\n";
            }
            const std::string text = report.str();
            _exit(write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 4);
        }
        close(fds[1]);
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        chmod(home.c_str(), 0755);  // the scratch folder can be removed again
        std::vector<std::string> facts;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) facts.push_back(line);
        return facts;
    }
};

TEST_P(PrefsReadOnly, SavedProgressShowsAndTheGamePlaysOnInMemory) {
    fs::create_directories(home);
    makeStore(file, GetParam().shape);
    // What the store holds on disk: the file and its log (SQLite may add an empty log and its
    // index beside a read-only file in a writable folder; they hold nothing).
    const fs::path wal = file.string() + "-wal";
    const std::string fileBefore = readBytes(file), walBefore = readBytes(wal);

    const std::vector<std::string> facts = playReadOnly();

    ASSERT_EQ(facts.size(), 3u) << ::testing::PrintToString(facts);
    EXPECT_EQ(facts[0], "gold 250");
    EXPECT_EQ(facts[1], "gold after a write 100");
    EXPECT_NE(facts[2].find(file.string()), std::string::npos) << facts[2];
    EXPECT_NE(facts[2].find("progress will not be kept"), std::string::npos) << facts[2];
    EXPECT_TRUE(readBytes(file) == fileBefore) << "the store file was changed";
    EXPECT_TRUE(readBytes(wal) == walBefore) << "its log was changed";
    EXPECT_FALSE(fs::exists(file.string() + ".broken"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsReadOnly, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
