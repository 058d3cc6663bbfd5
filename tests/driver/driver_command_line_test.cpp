// The command line: bad words end the run with status 2 and the usage line.
#include <gtest/gtest.h>

#include "SimRun.h"

namespace qb::sim::test {
namespace {

// Starts the driver binary with one argument list after another and judges it by its exit status,
// its error text and the dump it prints. Refused lists are rows of a table; their placeholders are
// swapped for real paths inside the loop, because the temporary folder is not known until the test
// runs. Accepted lists are shown to work by a dump with the expected frame or by status 0. The
// last test points TMPDIR at a folder of its own, so that whatever a run leaves behind can be
// seen.
struct BadArgs {
    std::vector<std::string> args;  // "SCRIPT" stands for a good script file
    std::string says;               // part of the message
};

TEST(DriverCommandLine, BadArgumentsExitWithStatus2AndTheUsage) {
    // Several rows sit just past a border: 18446744073709551616 is 2^64, one more than a 64-bit
    // unsigned number holds, and 2026-02-29 is no date because 2026 is not a leap year.
    const std::vector<BadArgs> rows{
        {{}, "no script given"},
        {{"SCRIPT", "SCRIPT"}, "more than one script"},
        {{"--fps", "0", "SCRIPT"}, "--fps '0'"},
        {{"--fps", "-30", "SCRIPT"}, "--fps '-30'"},
        {{"--fps", "60fps", "SCRIPT"}, "--fps '60fps'"},
        {{"--fps", "nan", "SCRIPT"}, "--fps 'nan'"},
        {{"--fps", "inf", "SCRIPT"}, "--fps 'inf'"},
        // Numbers the driver cannot represent: a frame's length in ticks, a reminder's year.
        {{"--fps", "1e-300", "SCRIPT"}, "--fps '1e-300': not a number from 0.001 to 1000000"},
        {{"--fps", "0.000999", "SCRIPT"}, "--fps '0.000999'"},
        {{"--fps", "1000000.5", "SCRIPT"}, "--fps '1000000.5'"},
        {{"--clock", "9999-01-01T00:00:00", "SCRIPT"},
         "--clock '9999-01-01T00:00:00': not from 1970-01-01T00:00:00 to 9998-12-31T23:59:59"},
        {{"--clock", "1969-12-31T23:59:59", "SCRIPT"}, "--clock '1969-12-31T23:59:59': not from"},
        {{"--seed", "1.5", "SCRIPT"}, "--seed '1.5'"},
        {{"--seed", "-1", "SCRIPT"}, "--seed '-1'"},
        {{"--seed", "", "SCRIPT"}, "--seed ''"},
        {{"--seed", "18446744073709551616", "SCRIPT"}, "--seed"},
        {{"--seed", "1", "--seed", "2", "SCRIPT"}, "given twice"},
        {{"SCRIPT", "--seed"}, "needs a value"},
        {{"--speed", "2", "SCRIPT"}, "unknown option '--speed'"},
        {{"--clock", "2026-03-01 09:30:00", "SCRIPT"}, "--clock"},
        {{"--clock", "2026-02-29T09:30:00", "SCRIPT"}, "--clock"},
        {{"--data", "DIR/missing", "SCRIPT"}, "--data"},
        {{"--prefs", "DIR", "SCRIPT"}, "--prefs"},
        {{"--home", "SCRIPT", "SCRIPT"}, "--home"},
        {{"DIR/absent.txt"}, "cannot be read"},
        {{"DIR"}, "is a folder"},
    };
    TempDir dir;
    const std::string script = dir.write("ok.txt", "dump\n");
    for (const BadArgs& row : rows) {
        std::vector<std::string> args;
        for (const std::string& a : row.args) {
            std::string v = a;
            if (v == "SCRIPT") v = script;
            // DIR is matched as a prefix, unlike SCRIPT: "DIR/missing" keeps its "/missing" after
            // the first three characters are cut, and a bare "DIR" becomes the folder itself.
            if (v.rfind("DIR", 0) == 0) v = dir.path().string() + v.substr(3);
            args.push_back(v);
        }
        const SimResult r = runSimBinary(args);
        SCOPED_TRACE(row.says);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("usage: quorbel-sim"), std::string::npos) << r.err;
        // The good script contains a dump, so empty output also shows that no command ran before
        // the refusal.
        EXPECT_EQ(r.out, "");
    }
}

TEST(DriverCommandLine, GoodOptionsInAnyOrderRunTheScript) {
    TempDir dir;
    const std::string script = dir.write("s.txt", "frames 3\ndump\n");
    // The script comes first and its options after it. The seed is 2^64 - 1, the largest that
    // fits, and 29 February exists in 2028.
    const SimResult r = runSimBinary({script, "--seed", "18446744073709551615", "--fps", "+30", "--clock",
                                      "2028-02-29T23:59:59", "--data", dir.path().string()});
    EXPECT_EQ(lastDump(r)["frame"], 3);
}

TEST(DriverCommandLine, TheEndsOfTheRangesAreAccepted) {
    const struct {
        std::vector<std::string> args;
    } rows[] = {
        {{"--fps", "0.001"}},
        {{"--fps", "1000000"}},
        {{"--clock", "1970-01-01T00:00:00"}},
        {{"--clock", "9998-12-31T23:59:59"}},
    };
    for (const auto& row : rows) {
        std::vector<std::string> args = row.args;
        args.push_back("-");
        const SimResult r = runSimBinary(args, "frames 1\ndump\n");
        EXPECT_EQ(r.status, 0) << row.args[1] << ": " << r.err;
    }
}

TEST(DriverCommandLine, ScriptFromStandardInput) {
    const SimResult r = runSimBinary({"-"}, "frames 2\ndump\n");
    EXPECT_EQ(lastDump(r)["frame"], 2);
}

TEST(DriverCommandLine, DefaultHomeIsATemporaryFolderRemovedAtExit) {
    TempDir tmp;
    const SimResult r = runSimBinary({"-"}, "set-int A 1\ndump\n", {"TMPDIR=" + tmp.path().string()});
    EXPECT_EQ(lastDump(r)["prefs"]["A"], 1);
    // Looked at after the run has ended, since the home has to exist while the driver works.
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << "a temporary home was left behind";
    // A second run starts on a fresh device.
    const SimResult again = runSimBinary({"-"}, "dump\n", {"TMPDIR=" + tmp.path().string()});
    // The first run stored A, so empty prefs here mean that nothing was carried over.
    EXPECT_TRUE(lastDump(again)["prefs"].empty());
}

}  // namespace
}  // namespace qb::sim::test
