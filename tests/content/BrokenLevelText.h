#pragma once
// The table of broken level files shared by the level file tests: a good text, one change to
// it per row, and the one-line message the reader must give for it.
//
// Recipe:
//     const std::string kGood = R"({...})";     // line numbers matter: the rows name them
//     std::string with(const std::string& from, const std::string& to) { return level_text::replaced(kGood, from, to); }
//     const level_text::BrokenLevel kBroken[] = {{"what", with("a", "b"), "line 3, column 17", "problem"}, ...};
//     TEST_P(MyTable, IsRefused) { level_text::expectRefused(GetParam(), "Level7.json"); }
//
// Limits: checks the message only (file, place, problem, one line), not what was read.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "content/LevelFile.h"

namespace level_text {

// No message is longer than this beyond the file's name.
inline constexpr std::size_t kLongestMessage = 400;

// `good` with the first `from` replaced by `to`; a `from` not in it fails the test.
inline std::string replaced(const std::string& good, const std::string& from, const std::string& to) {
    std::string text = good;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the table's text is not in the good file: " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

struct BrokenLevel {
    const char* what;
    std::string text;
    const char* place;     // "line N" or "line N, column C"
    const char* problem;   // a substring of the message
};

inline void PrintTo(const BrokenLevel& row, std::ostream* out) { *out << row.what; }

// The row's text read as `fileName` is refused with one line "fileName, place...: ...problem...".
inline void expectRefused(const BrokenLevel& row, const std::string& fileName) {
    const LevelLoad load = parseLevel(row.text, fileName);
    ASSERT_FALSE(load.level.has_value()) << row.what;
    EXPECT_EQ(load.error.rfind(fileName + ", ", 0), 0u) << load.error;
    // The place is followed by the column, or by the problem.
    const std::string place =
        std::string(row.place) + (std::string(row.place).find("column") != std::string::npos ? ":" : ",");
    EXPECT_NE(load.error.find(place), std::string::npos) << row.what << ": " << load.error;
    EXPECT_NE(load.error.find(row.problem), std::string::npos) << row.what << ": " << load.error;
    EXPECT_EQ(load.error.find('\n'), std::string::npos) << "one line: " << load.error;
    // Quoted input is only an excerpt: a message stays short whatever the file holds.
    EXPECT_LE(load.error.size(), fileName.size() + kLongestMessage) << load.error.substr(0, 400);
}

}  // namespace level_text
