// A program plays the game closed-loop through pipes: it writes a few commands, reads the dump
// they end with, decides where to steer from it, and writes the next. The driver must run each
// line as it arrives and write each dump at once; one that waited for the end of its input
// would leave the first read hanging (here: failing after a timeout).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "SimRun.h"

namespace qb::sim::test {
namespace {

using nlohmann::json;

// quorbel-sim started with its standard input and output on pipes of ours.
class SimPipe {
public:
    explicit SimPipe(const std::vector<std::string>& args) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            close(in[0]), close(in[1]), close(out[0]), close(out[1]);
            std::vector<char*> argv{const_cast<char*>(QB_SIM_PATH)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(QB_SIM_PATH, argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toSim_ = in[1];
        fromSim_ = out[0];
        signal(SIGPIPE, SIG_IGN);   // a driver that stopped early shows as a failed write
    }
    ~SimPipe() {
        if (toSim_ >= 0) close(toSim_);
        if (fromSim_ >= 0) close(fromSim_);
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    SimPipe(const SimPipe&) = delete;
    SimPipe& operator=(const SimPipe&) = delete;

    bool started() const { return pid_ > 0; }
    bool send(const std::string& lines) {
        size_t done = 0;
        while (done < lines.size()) {
            const ssize_t n = write(toSim_, lines.data() + done, lines.size() - done);
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    // The next line of output, or nullopt when none came within `timeout` or the output ended.
    std::optional<std::string> readLine(std::chrono::seconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (const size_t end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd p{fromSim_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[65536];
            const ssize_t n = read(fromSim_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }
    // Closes the driver's input and gives its exit status.
    int finish() {
        close(toSim_);
        toSim_ = -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int toSim_ = -1, fromSim_ = -1;
    bool waited_ = false;
    std::string buffer_;
};

constexpr std::chrono::seconds kPatience{60};   // generous: the sanitizer build is slow

// Writes `commands` and a dump, and reads that dump.
json ask(SimPipe& sim, const std::string& commands) {
    EXPECT_TRUE(sim.send(commands + "dump\n"));
    const std::optional<std::string> line = sim.readLine(kPatience);
    if (!line) {
        ADD_FAILURE() << "no dump came back after: " << commands;
        return json();
    }
    return json::parse(*line);
}

TEST(DriverPipe, AProgramFindsTheHiddenCrowdByReadingEachDump) {
    TempDir data;
    std::filesystem::create_directories(data.path() / "levels");
    std::filesystem::copy_file(std::filesystem::path(QB_TEST_DIR) / ".." / "stories" / "levels" / "seek" / "Level1.json",
                               data.path() / "levels" / "Level1.json");
    SimPipe sim({"--data", data.path().string(), "-"});
    ASSERT_TRUE(sim.started());

    // The seeker is let go 4 s after the choice.
    json d = ask(sim, "boot\nframes 60\npress Seek\nframes 241\n");
    ASSERT_TRUE(d.is_object());
    ASSERT_EQ(d["game"]["mode"], "Play") << d["game"];
    ASSERT_EQ(d["frame"], 301);

    // A finger held at the screen's centre; each step drags it toward the nearest agent still
    // free, as the last dump shows it, for a tenth of a second.
    const glm::vec2 centre{540, 960};
    EXPECT_TRUE(sim.send("pointer down 540 960\nframes 1\n"));
    int steps = 0;
    for (; steps < 100 && d.is_object() && d["objective"]["current"].get<int>() < 3 && d["game"]["mode"] == "Play";
         ++steps) {
        const json& me = d["characters"]["player"]["position"];
        std::optional<glm::vec2> toward;
        for (const json& a : d["characters"]["agents"]) {
            if (a["caged"].get<bool>()) continue;
            const glm::vec2 way{a["position"][0].get<float>() - me[0].get<float>(),
                                a["position"][2].get<float>() - me[2].get<float>()};
            if (!toward || glm::length(way) < glm::length(*toward)) toward = way;
        }
        if (!toward) break;
        // Screen x is world x, screen up is world z; a drag of 200 pixels is full speed.
        const glm::vec2 to = centre + glm::normalize(*toward + glm::vec2(1e-4f)) * 200.0f;
        d = ask(sim, "pointer move " + std::to_string(to.x) + " " + std::to_string(to.y) + "\nframes 6\n");
    }
    EXPECT_GT(steps, 3) << "the match lasted a few steps at least";
    d = ask(sim, "pointer up\nframes 240\n");
    ASSERT_TRUE(d.is_object());
    EXPECT_GE(d["objective"]["current"].get<int>(), 2) << "found at least the two the level asks for";
    EXPECT_EQ(d["analytics"].back()["status"], "complete") << d["analytics"];
    EXPECT_EQ(sim.finish(), 0);
}

}  // namespace
}  // namespace qb::sim::test
