// Files the game reads that no reader can hold (a number past a double's range): the driver
// names the file, the line and the column once and the game goes on, at this start and the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "SimRun.h"

namespace qb::sim::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, which the comparison with the set-aside file needs. A
// file that can't be opened reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts log lines, not occurrences: a line that holds the text twice still counts once.
int linesWith(const nlohmann::json& dump, const std::string& text) {
    return static_cast<int>(std::count_if(dump["log"].begin(), dump["log"].end(), [&](const nlohmann::json& l) {
        return l.get<std::string>().find(text) != std::string::npos;
    }));
}

TEST(DriverBrokenFiles, ALevelWithANumberPastADoublesRangeIsNamedAndTheLevelsBeforeItPlay) {
    TempDir dir;
    fs::create_directories(dir.path() / "data" / "levels");
    const fs::path shipped = fs::path(QB_TEST_DIR) / ".." / ".." / "data" / "levels";
    fs::copy_file(shipped / "Level1.json", dir.path() / "data" / "levels" / "Level1.json");
    std::string second = readFile(shipped / "Level2.json");
    // Replacing zero characters inserts the text, so the key now stands twice and the reader meets
    // the bad one first. A double ends near 1.8e308, which puts 1e309 just out of range.
    second.replace(second.find("\"TotalTime\""), 0, "\"TotalTime\": 1e309, ");   // placed first, before the real one
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // driver starts.
    std::ofstream(dir.path() / "data" / "levels" / "Level2.json", std::ios::binary) << second;

    const SimResult r = runSimBinary({"--home", dir.sub("home"), "--data", dir.sub("data"), "-"}, "boot\nwait 2\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string file = (dir.path() / "data" / "levels" / "Level2.json").string();
    EXPECT_NE(r.err.find(file + ", line "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(": properties.TotalTime: the number 1e309 is too large"), std::string::npos) << r.err;
    const nlohmann::json d = lastDump(r);
    // The error must be logged, but only once and not again each time the levels are used.
    EXPECT_EQ(linesWith(d, "1e309"), 1);
    EXPECT_EQ(d["game"]["level"], 1) << "level 1 is played";
}

TEST(DriverBrokenFiles, ANotificationRecordPastADoublesRangeIsSetAsideAndTheNextStartIsClean) {
    TempDir dir;
    fs::create_directories(dir.path() / "home");
    const fs::path records = dir.path() / "home" / "notifications.json";
    // Valid JSON apart from the size of the number. Counted from 1, the first digit of 1e999 is
    // the 55th character, which is the column expected in the log below.
    const std::string broken = "{\"channels\": [], \"notifications\": [{\"id\": 1, \"color\": 1e999}]}";
    std::ofstream(records, std::ios::binary) << broken;

    const SimResult first = runSimBinary({"--home", dir.sub("home"), "-"}, "boot\nframes 2\ndump\n");
    ASSERT_EQ(first.status, 0) << first.err;
    const nlohmann::json d = lastDump(first);
    EXPECT_EQ(linesWith(d, "notifications file"), 1) << d["log"];
    EXPECT_EQ(linesWith(d, "line 1, column 55: the number 1e999 is too large (moved aside to"), 1) << d["log"];
    // The unreadable file is kept byte for byte under a new name, while a fresh one takes its
    // place with the new reminders.
    EXPECT_EQ(readFile(records.string() + ".broken"), broken);
    EXPECT_NE(readFile(records).find("We missed you!"), std::string::npos) << "the reminders were scheduled";

    // The same home folder is used again, so this start reads the file that the first one wrote
    // and must find nothing to report.
    const SimResult second = runSimBinary({"--home", dir.sub("home"), "-"}, "boot\nframes 2\ndump\n");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(linesWith(lastDump(second), "notifications file"), 0) << lastDump(second)["log"];
}

}  // namespace
}  // namespace qb::sim::test
