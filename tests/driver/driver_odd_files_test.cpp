// Paths the program opens that hold no plain file (a FIFO, a device): each is refused at once in
// one line naming it, never waited on, and the game goes on where it can.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "SimRun.h"

namespace qb::sim::test {
namespace {

namespace fs = std::filesystem;

struct OddFile {
    const char* name;
    // Puts the odd file in place under `dir`; the arguments of the run.
    std::function<std::vector<std::string>(const TempDir& dir)> arrange;
    int status;            // the run's exit status
    std::string expected;  // a line it prints (standard error, or the dump's log), F for the odd file
    std::string odd;       // the odd file, relative to the folder
};

void PrintTo(const OddFile& c, std::ostream* out) { *out << c.name; }

void fifo(const fs::path& p) {
    fs::create_directories(p.parent_path());
    ASSERT_EQ(mkfifo(p.c_str(), 0644), 0);
}

const OddFile kOddFiles[] = {
    {"PrefsFifo",
     [](const TempDir& d) {
         fifo(d.path() / "prefs.sqlite");
         return std::vector<std::string>{"--home", d.sub("home"), "--prefs", d.sub("prefs.sqlite"), "-"};
     },
     0, "Preferences store F cannot be opened (it is not a plain file); settings will not be saved this run",
     "prefs.sqlite"},
    {"SkinTableFifo",
     [](const TempDir& d) {
         fs::copy(fs::path(QB_TEST_DIR) / ".." / ".." / "data", d.path() / "data", fs::copy_options::recursive);
         fs::remove(d.path() / "data" / "skins.json");
         fifo(d.path() / "data" / "skins.json");
         return std::vector<std::string>{"--home", d.sub("home"), "--data", d.sub("data"), "-"};
     },
     0, "F: is not a plain file (the built-in skins.json is played instead)", "data/skins.json"},
    {"NotificationsFifo",
     [](const TempDir& d) {
         fifo(d.path() / "home" / "notifications.json");
         return std::vector<std::string>{"--home", d.sub("home"), "-"};
     },
     0, "notifications file \"F\": is not a plain file", "home/notifications.json"},
    {"ReplayFifo",
     [](const TempDir& d) {
         fifo(d.path() / "match.qbreplay");
         return std::vector<std::string>{"--replay", d.sub("match.qbreplay")};
     },
     2, "quorbel-sim: replay 'F': is not a plain file", "match.qbreplay"},
    {"ReplayEndlessZeros",
     [](const TempDir& d) {
         fs::create_symlink("/dev/zero", d.path() / "zeros.qbreplay");
         return std::vector<std::string>{"--replay", d.sub("zeros.qbreplay")};
     },
     2, "quorbel-sim: replay 'F': is not a plain file", "zeros.qbreplay"},
};

class DriverOddFiles : public ::testing::TestWithParam<OddFile> {};

TEST_P(DriverOddFiles, AreRefusedAtOnceInOneLine) {
    TempDir dir;
    const std::vector<std::string> args = GetParam().arrange(dir);
    if (HasFatalFailure()) return;
    const SimResult r = runSimBinary(args, "boot\nframes 2\ndump\n");
    EXPECT_EQ(r.status, GetParam().status) << r.err;
    std::string expected = GetParam().expected;
    expected.replace(expected.find('F'), 1, (dir.path() / GetParam().odd).string());
    std::vector<std::string> lines;
    for (size_t at = 0, end; at < r.err.size(); at = end + 1) {
        end = std::min(r.err.find('\n', at), r.err.size());
        lines.push_back(r.err.substr(at, end - at));
    }
    if (r.status == 0) {
        const nlohmann::json dump = lastDump(r);
        for (const auto& line : dump["log"]) lines.push_back(line.get<std::string>());
    }
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Kinds, DriverOddFiles, ::testing::ValuesIn(kOddFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qb::sim::test
