// Analytics: events in order, in memory and as lines of the records file.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/services/Analytics.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using Status = Analytics::Status;

// A fresh folder for one test, removed afterwards.
class AnalyticsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated buffer, and the
    // finished name is read back from the same string.
    std::string pattern = (fs::temp_directory_path() / "qb-analytics-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::vector<std::string> fileLines() const {
    // A file that does not exist gives an empty list. Binary mode keeps the bytes as written.
    std::ifstream in(folder_ / Analytics::kFileName, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path folder_;
};

TEST_F(AnalyticsFile, EventsAreKeptAndWrittenInOrder) {
  Analytics analytics(folder_);
  analytics.initialise();
  analytics.progressionEvent(Status::Start, "Hide", 3);
  analytics.progressionEvent(Status::Complete, "Hide", 3);
  analytics.progressionEvent(Status::Fail, "Seek", 4);

  ASSERT_EQ(analytics.events().size(), 3u);
  EXPECT_EQ(analytics.events()[1].status, Status::Complete);
  EXPECT_EQ(analytics.events()[2].name, "Seek");
  EXPECT_EQ(analytics.events()[2].score, 4);
  // The file is read while `analytics` is still alive, so each record must have reached it by the
  // time progressionEvent returns, with no closing call.
  EXPECT_EQ(fileLines(), (std::vector<std::string>{
                             R"({"status":"start","name":"Hide","score":3})",
                             R"({"status":"complete","name":"Hide","score":3})",
                             R"({"status":"fail","name":"Seek","score":4})"}));
  EXPECT_EQ(analytics.fileError(), "");
}

TEST_F(AnalyticsFile, TwoRunsOnOneDeviceAddUp) {
  {
    // The inner block destroys the first object before the second opens the same file, as with two
    // runs one after the other. The second must append, not truncate.
    Analytics first(folder_);
    first.initialise();
    first.progressionEvent(Status::Start, "Hide", 1);
  }
  Analytics second(folder_);
  second.initialise();
  second.progressionEvent(Status::Fail, "Hide", 1);
  EXPECT_EQ(second.events().size(), 1u) << "memory holds this run only";
  EXPECT_EQ(fileLines().size(), 2u);
}

struct NameRow {
  const char* name;
  const char* line;
};

// Test names stay plain ASCII: other bytes are shown as \xNN.
void PrintTo(const NameRow& row, std::ostream* os) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  *os << '"';
  for (const char c : std::string(row.name)) {
    // Where char is signed, 0xff would be -1 and the shift would give a negative index into kHex.
    // As unsigned it prints as \xFF.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) *os << c;
    else *os << "\\x" << kHex[byte >> 4] << kHex[byte & 0x0f];
  }
  *os << '"';
}

class OddNames : public ::testing::TestWithParam<NameRow> {};

TEST_P(OddNames, AreEscapedIntoOneValidLine) {
  const NameRow row = GetParam();
  // The last field, beforeInitialise, does not appear in the expected lines. The score is negative
  // in every row so that the sign is covered too.
  const std::string line = Analytics::jsonLine({Status::Start, row.name, -7, false});
  EXPECT_EQ(line, row.line);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  // A separate parser confirms the line is JSON. It also rejects invalid UTF-8, so a stray byte
  // such as \xff cannot simply be copied through.
  EXPECT_TRUE(nlohmann::json::accept(line));
}

// In the raw strings a backslash stands for itself, so \n there is two characters, the escape
// expected in the output. The broken row uses an ordinary literal to spell out EF BF BD, the UTF-8
// replacement character that takes the place of \xff. The last row tries to close the object and
// add a field, and must stay inside the name.
INSTANTIATE_TEST_SUITE_P(
    Analytics, OddNames,
    ::testing::Values(
        NameRow{"", R"({"status":"start","name":"","score":-7})"},
        NameRow{"He said \"hi\"", R"({"status":"start","name":"He said \"hi\"","score":-7})"},
        NameRow{"back\\slash", R"({"status":"start","name":"back\\slash","score":-7})"},
        NameRow{"two\nlines\ttab", R"({"status":"start","name":"two\nlines\ttab","score":-7})"},
        NameRow{"bell\x07", R"({"status":"start","name":"bell\u0007","score":-7})"},
        NameRow{"Ünïcødé ✓", R"({"status":"start","name":"Ünïcødé ✓","score":-7})"},
        NameRow{"broken\xff", "{\"status\":\"start\",\"name\":\"broken\xEF\xBF\xBD\",\"score\":-7}"},
        NameRow{"}{\"x\":1", R"({"status":"start","name":"}{\"x\":1","score":-7})"}));

TEST_F(AnalyticsFile, OddNameStaysOnOneLineOfTheFile) {
  Analytics analytics(folder_);
  // initialise is not called here, yet the record must still reach the file.
  analytics.progressionEvent(Status::Start, "a\nb", 1);
  analytics.progressionEvent(Status::Fail, "c", 2);
  const std::vector<std::string> lines = fileLines();
  ASSERT_EQ(lines.size(), 2u);
  // Parsing turns the escape back into a real line feed, so the name is kept and not just
  // flattened.
  EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "a\nb");
}

TEST(Analytics, CountsInitialisationsAndMarksEarlyEvents) {
  Analytics analytics;
  analytics.progressionEvent(Status::Start, "Hide", 1);
  EXPECT_EQ(analytics.initialisations(), 0);
  analytics.initialise();
  analytics.progressionEvent(Status::Complete, "Hide", 1);
  // A second call is counted but must not clear the events already held.
  analytics.initialise();
  EXPECT_EQ(analytics.initialisations(), 2);
  ASSERT_EQ(analytics.events().size(), 2u);
  EXPECT_TRUE(analytics.events()[0].beforeInitialise) << "still recorded, but marked";
  EXPECT_FALSE(analytics.events()[1].beforeInitialise);
  // Made without a folder, the object has no file and works in memory only.
  EXPECT_TRUE(analytics.filePath().empty());
}

TEST(Analytics, UnwritableFolderKeepsEventsAndNamesTheFile) {
  // The parent is missing too, so opening fails as long as Analytics does not create folders. The
  // test relies on nobody having made qb-no-such-folder in the temporary directory.
  const fs::path missing = fs::temp_directory_path() / "qb-no-such-folder" / "deeper";
  Analytics analytics(missing);
  analytics.progressionEvent(Status::Start, "Hide", 1);
  analytics.progressionEvent(Status::Fail, "Hide", 1);
  EXPECT_EQ(analytics.events().size(), 2u);
  const std::string expected = "analytics file \"" + (missing / "analytics.jsonl").string() +
                               "\": cannot be opened for appending: ";
  // rfind from position 0 matches only at the start, which makes this a prefix check. The reason
  // after the colon is left open.
  EXPECT_EQ(analytics.fileError().rfind(expected, 0), 0u) << analytics.fileError();
}

}  // namespace
}  // namespace qb

namespace {

// A long run keeps a recent window in memory; the record file keeps every event.
TEST(AnalyticsWindow, MemoryKeepsTheMostRecentEventsAndTheFileKeepsAll) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quorbel-analytics-window-" + std::to_string(getpid()));
  // Records are appended, so a folder left by an earlier process with the same id would spoil the
  // line count.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  {
    qb::Analytics analytics(folder, [](const std::string&) {});
    analytics.initialise();
    // Three windows and 7 more, so the window has wrapped several times and does not end on a
    // multiple of its size. With a window of 100, 307 events would be sent with scores 0 to 306,
    // and memory would hold 207 to 306.
    const int sent = static_cast<int>(qb::Analytics::kRecentEvents) * 3 + 7;
    for (int i = 0; i < sent; ++i) analytics.progressionEvent(qb::Analytics::Status::Start, "Hide", i);
    ASSERT_EQ(analytics.events().size(), qb::Analytics::kRecentEvents);
    EXPECT_EQ(analytics.events().front().score, sent - static_cast<int>(qb::Analytics::kRecentEvents));
    EXPECT_EQ(analytics.events().back().score, sent - 1);
    // Counts every event sent, including those already dropped from memory.
    EXPECT_EQ(analytics.eventCount(), sent);
    std::ifstream in(folder / qb::Analytics::kFileName);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    EXPECT_EQ(lines, sent);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
