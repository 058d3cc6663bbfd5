/*
 * Collects what a scripted driver run leaves behind, either from string streams around a call in
 * this process or from files that a spawned child has as its standard streams. Both ways fill the
 * same SimRun, whose output is split into lines and parsed only when dumps are asked for. The
 * spawned run keeps its files in a TempFolder that lasts until the function returns, so they are
 * read back into strings before then.
 */
#include "SimRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "app/sim/SimMain.h"

extern char** environ;

namespace test_support {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    // mkdtemp overwrites the X's in place, so the pattern must be a writable string; afterwards it
    // holds the folder's real name.
    std::string pattern = (fs::temp_directory_path() / "quorbel-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string TempFolder::write(const std::string& name, const std::string& text) const {
    const fs::path file = path_ / name;
    // The temporary stream closes at the end of this statement, so the text is flushed before the
    // path is handed out.
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
}

namespace {

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<nlohmann::json> SimRun::dumps() const {
    std::vector<nlohmann::json> out;
    std::istringstream lines(this->out);
    // A final newline adds no extra line, but a blank line in between reaches parse and throws.
    for (std::string line; std::getline(lines, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

SimRun runSimHere(const std::vector<std::string>& args, qb::sim::DriverHooks& hooks, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    SimRun r;
    r.status = qb::sim::runSim(args, hooks, in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

SimRun runSimBinary(const std::vector<std::string>& args, const std::string& input,
                    const std::vector<std::string>& extraEnv) {
    TempFolder io;
    const std::string in = io.write("stdin", input);
    const std::string out = (io.path() / "stdout").string();
    const std::string err = (io.path() / "stderr").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files, unlike pipes, cannot fill up and block the child while the parent sits in waitpid.
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> argvText{QB_SIM_PATH};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers go into argvText's own strings, so it must not change from here until the
    // spawn.
    for (auto& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envText;
    // Compares names up to and including '=': for "TMPDIR=/x" that is 7 characters, so
    // "TMPDIR2=/y" is kept. Each extra entry needs its '='.
    auto overridden = [&](const std::string& entry) {
        for (const auto& x : extraEnv)
            if (entry.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!overridden(*e)) envText.emplace_back(*e);
    envText.insert(envText.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    SimRun r;
    pid_t pid = 0;
    // posix_spawn returns the error number itself; on failure there is no child to wait for.
    const int spawned = posix_spawn(&pid, QB_SIM_PATH, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << QB_SIM_PATH;
        return r;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status and gives -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readAll(out);
    r.err = readAll(err);
    return r;
}

nlohmann::json lastDump(const SimRun& r) {
    EXPECT_EQ(r.status, 0) << r.err;
    auto dumps = r.dumps();
    if (dumps.empty()) {
        ADD_FAILURE() << "no dump; stderr: " << r.err;
        return nlohmann::json::object();
    }
    return dumps.back();
}

}  // namespace test_support
