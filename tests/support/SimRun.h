#pragma once
// Running the scripted driver for a test, one way for every suite: in this process with the
// test's own hooks (runSimHere: the stories, the driver's hook tests) or as the built
// quorbel-sim program (runSimBinary: the command line, pipes, exit statuses); both give the exit
// status, the standard output and errors, and the dumps.
//
// Recipe:
//     test_support::TempFolder dir;
//     SimRun r = runSimBinary({"--fps", "30", dir.write("s.txt", "wait 1\ndump\n")});
//     EXPECT_EQ(r.status, 0);
//     nlohmann::json state = r.dumps().at(0);
//
//     qb::sim::DriverHooks hooks;
//     qb::sim::registerGameDriverHooks(hooks);
//     SimRun here = runSimHere({"--seed", "1", "-"}, hooks, "boot\nframes 60\ndump\n");
//
// The program is started directly (no shell), with standard input from a file and its output
// and errors captured in files of a temporary folder of its own. In this process the script is
// read from the given text as from standard input.
//
// Limits: a program that cannot be started fails the test and gives status -1. dumps() reads
// every line of the output as JSON: a run whose output is not all dumps must not call it.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/DriverHooks.h"

namespace test_support {

// A fresh folder, removed with all in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes a file in the folder and gives its path as text.
    std::string write(const std::string& name, const std::string& text) const;
    std::string sub(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

struct SimRun {
    int status = -1;       // the exit status, -1 when it did not exit normally
    std::string out;       // standard output
    std::string err;       // standard error
    // Every line of standard output, read as JSON.
    std::vector<nlohmann::json> dumps() const;
};

// The driver in this process, with these hooks, reading `input` as its standard input.
SimRun runSimHere(const std::vector<std::string>& args, qb::sim::DriverHooks& hooks, const std::string& input = "");

// The built program; `extraEnv` entries ("TMPDIR=/x") are added to the environment.
SimRun runSimBinary(const std::vector<std::string>& args, const std::string& input = "",
                    const std::vector<std::string>& extraEnv = {});

// The last dump of a run that must have succeeded with at least one dump.
nlohmann::json lastDump(const SimRun& r);

}  // namespace test_support
