// Whatever a script or a command line holds, the driver's message about it is one short line:
// the word it could not take is quoted only as an excerpt.
#include <gtest/gtest.h>

#include "SimRun.h"

namespace qb::sim::test {
namespace {

// No line of standard error is longer than this beyond the script's name (a message may list
// the words it knows, such as the controls).
constexpr size_t kLongestLine = 480;

const std::string kHuge(1 << 20, '7');
const std::string kHugeWord(1 << 20, 'Q');
// A command line's word is at most 128 KB on Linux.
const std::string kLongArg(100000, '7');
const std::string kLongArgWord(100000, 'Q');

struct LongWord {
    const char* name;
    std::vector<std::string> args;  // "SCRIPT" stands for the script file
    std::string script;
    std::string starts;  // what the message starts with, after the script's name
};

void PrintTo(const LongWord& c, std::ostream* out) { *out << c.name; }

const LongWord kLongWords[] = {
    {"UnknownCommand", {"SCRIPT"}, kHugeWord + "\n", ":1: unknown command 'QQQQQQ"},
    {"WaitOfAMegabyte", {"SCRIPT"}, "wait " + kHuge + "\n", ":1: wait: SECONDS '777777"},
    {"FramesOfAMegabyte", {"SCRIPT"}, "frames " + kHuge + "\n", ":1: frames: N '777777"},
    {"UnknownControl", {"SCRIPT"}, "press " + kHugeWord + "\n", ":1: press: unknown control 'QQQQ"},
    {"SetIntOfAMegabyte", {"SCRIPT"}, "set-int Gold " + kHuge + "\n", ":1: set-int: "},
    {"TapOfAMegabyte", {"SCRIPT"}, "tap " + kHuge + " 1\n", ":1: tap: "},
    {"ClockOfAMegabyte", {"--clock", kLongArgWord, "SCRIPT"}, "dump\n", "quorbel-sim: --clock 'QQQQ"},
    {"SeedOfAMegabyte", {"--seed", kLongArg, "SCRIPT"}, "dump\n", "quorbel-sim: --seed '7777"},
    {"UnknownOption", {"--" + kLongArgWord, "SCRIPT"}, "dump\n", "quorbel-sim: unknown option '--QQQ"},
};

class DriverLongWords : public ::testing::TestWithParam<LongWord> {};

TEST_P(DriverLongWords, AreQuotedAsAShortExcerpt) {
    TempDir dir;
    const std::string script = dir.write("s.txt", GetParam().script);
    std::vector<std::string> args = GetParam().args;
    for (auto& a : args)
        if (a == "SCRIPT") a = script;
    const SimResult r = runSimBinary(args);
    EXPECT_NE(r.status, 0);
    ASSERT_FALSE(r.err.empty());
    const std::string first = r.err.substr(0, r.err.find('\n'));
    const std::string starts = GetParam().starts;
    if (starts.rfind(":", 0) == 0) EXPECT_EQ(first.rfind(script + starts, 0), 0u) << first.substr(0, 200);
    else EXPECT_EQ(first.rfind(starts, 0), 0u) << first.substr(0, 200);
    for (size_t at = 0, end; at < r.err.size(); at = end + 1) {
        end = std::min(r.err.find('\n', at), r.err.size());
        EXPECT_LE(end - at, script.size() + kLongestLine) << r.err.substr(at, 200);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DriverLongWords, ::testing::ValuesIn(kLongWords),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qb::sim::test
