#pragma once
// Runs the built quorbel-sim on a script, for the driver tests.
//
//   TempDir dir;
//   SimResult r = runSimBinary({"--fps", "30", dir.write("s.txt", "wait 1\ndump\n")});
//   EXPECT_EQ(r.status, 0);
//   nlohmann::json state = r.dumps().at(0);
//
// The program is started directly (no shell), with standard input from a file and its output
// and errors captured in files of the test's own temporary folder.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qb::sim::test {

// A fresh folder, removed with all in it when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes a file in the folder and gives its path as text.
    std::string write(const std::string& name, const std::string& text) const;
    std::string sub(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

struct SimResult {
    int status = -1;       // the exit status, -1 when it did not exit normally
    std::string out;       // standard output
    std::string err;       // standard error
    // Every line of standard output, read as JSON.
    std::vector<nlohmann::json> dumps() const;
};

// `extraEnv` entries ("TMPDIR=/x") are added to the environment.
SimResult runSimBinary(const std::vector<std::string>& args, const std::string& input = "",
                       const std::vector<std::string>& extraEnv = {});

// The last dump of a run that must have succeeded with at least one dump.
nlohmann::json lastDump(const SimResult& r);

}  // namespace qb::sim::test
