// The analytics and attribution record files: a torn last line does not swallow the next
// record, and a file that cannot be written is said once in the log.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <iterator>

#include "../support/ScratchFolder.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

// One of the two services, made on a folder with a log, and a way to make it write a record.
struct Service {
    const char* name;
    const char* fileName;
    std::function<std::function<void()>(const fs::path& folder, RecordFile::Log log)> make;
};

void PrintTo(const Service& s, std::ostream* out) { *out << s.name; }

const Service kServices[] = {
    {"Analytics", Analytics::kFileName,
     [](const fs::path& folder, RecordFile::Log log) -> std::function<void()> {
         auto service = std::make_shared<Analytics>(folder, std::move(log));
         return [service] { service->progressionEvent(Analytics::Status::Start, "Hide", 2); };
     }},
    {"Attribution", Attribution::kFileName,
     [](const fs::path& folder, RecordFile::Log log) -> std::function<void()> {
         auto service = std::make_shared<Attribution>(folder, std::move(log));
         return [service] { service->trackAdRevenue({Attribution::kSourceAppLovinMax, 0.01, "USD", "N", "u", "p"}); };
     }},
};

class RecordFiles : public ::testing::TestWithParam<Service> {
protected:
    test_support::ScratchFolder folder{"quorbel-records"};
    std::vector<std::string> lines;
    RecordFile::Log log = [this](const std::string& line) { lines.push_back(line); };

    std::vector<std::string> fileLines() const {
        std::ifstream in(folder / GetParam().fileName, std::ios::binary);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
};

TEST_P(RecordFiles, ARecordAfterATornLineStartsALineOfItsOwn) {
    const std::string torn = R"({"status":"comp)";  // a run killed in the middle of a record
    { std::ofstream(folder / GetParam().fileName, std::ios::binary) << "{\"whole\":1}\n" << torn; }
    auto write = GetParam().make(folder.path(), log);
    write();
    write();
    const std::vector<std::string> got = fileLines();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[1], torn) << "the torn line is left as it was";
    for (size_t i : {2u, 3u}) EXPECT_TRUE(nlohmann::json::accept(got[i])) << got[i];
    EXPECT_EQ(got[2], got[3]);
    EXPECT_TRUE(lines.empty());
}

TEST_P(RecordFiles, AFileThatCannotBeWrittenIsSaidOnce) {
    const fs::path missing = folder / "no such folder";
    auto write = GetParam().make(missing, log);
    write();
    write();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find((missing / GetParam().fileName).string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("No such file or directory"), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Services, RecordFiles, ::testing::ValuesIn(kServices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qb
