// Store files the fuzzer found, each opened the way the game opens its store: one log line per
// problem, the file moved aside, and what is written afterwards kept.
#include "platform/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Case {
    const char* file;   // in fuzz_cases/
    const char* says;   // part of the one log line
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.file; }

class PrefsFuzzCase : public ::testing::TestWithParam<Case> {};

TEST_P(PrefsFuzzCase, OpensWithOneLogLinePerProblem) {
    const fs::path folder = fs::temp_directory_path() / ("quorbel-prefs-case-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.sqlite";
    fs::copy_file(fs::path(QB_TEST_DIR) / "fuzz_cases" / GetParam().file, file);

    std::vector<std::string> lines;
    {
        qb::PrefsStore store(file, [&](const std::string& line) { lines.push_back(line); });
        store.setInt("Gold", 250);
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(GetParam().says), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];
    EXPECT_TRUE(fs::exists(fs::path(file.string() + ".broken")));
    EXPECT_EQ(qb::PrefsStore(file).getInt("Gold"), 250);
    EXPECT_EQ(qb::PrefsStore(file).all().size(), 1u) << "a fresh store holds only what was written";
    fs::remove_all(folder);
}

const Case kCases[] = {
    // SQLite's report of a damaged page spans two lines.
    {"prefs_free_space_miscounted.sqlite", "damaged database: *** in database main *** "},
    // Keys changed in the table but not in its index: a write would not read back.
    {"prefs_key_index_disagrees.sqlite", "damaged database: row not in PRIMARY KEY order for prefs"},
    // A write version SQLite does not know opens read-only, though the file can be written.
    {"prefs_header_write_version.sqlite", "its header names file format versions 10 and 2, not SQLite's 1 or 2"},
};

INSTANTIATE_TEST_SUITE_P(Found, PrefsFuzzCase, ::testing::ValuesIn(kCases));

}  // namespace
