#include "GlFixture.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace rendertest {
namespace {

struct PrivateXvfb {
    pid_t pid = -1;
    std::string problem;

    PrivateXvfb() {
        int fds[2];
        if (pipe(fds) != 0) {
            problem = "no pipe for Xvfb";
            return;
        }
        // Xvfb writes the display number it chose to the descriptor given by -displayfd.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char* argv[] = {const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"), const_cast<char*>("3"),
                        const_cast<char*>("-screen"), const_cast<char*>("0"), const_cast<char*>("1280x1024x24"),
                        const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), nullptr};
        const int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            pid = -1;
            close(fds[0]);
            problem = "no display, and Xvfb could not be started (" + std::string(std::strerror(rc)) + ")";
            return;
        }
        std::string number;
        char ch;
        while (read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
        close(fds[0]);
        if (number.empty()) {
            problem = "no display, and Xvfb did not report one";
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    ~PrivateXvfb() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

}  // namespace

const std::string& ensureDisplay() {
    static const std::string problem = [] {
        const char* d = std::getenv("DISPLAY");
        if (d && *d) return std::string();
        static PrivateXvfb xvfb;   // lives to the end of the test program
        return xvfb.problem;
    }();
    return problem;
}

void GlTest::SetUp() {
    const bool ci = std::getenv("CI") && std::string(std::getenv("CI")) == "true";
    std::string why = ensureDisplay();
    if (why.empty()) {
        // Keeps SDL's video (and with it the GL driver) loaded until the program ends, so that
        // the driver's own lifelong allocations stay reachable and are not reported as leaks.
        static std::string held;
        static qb::VideoSession keepLoaded(held);
        context = qb::GlContext::createHidden(why);
        if (context) return;
    }
    if (ci) FAIL() << "render tests need a display in CI: " << why;
    GTEST_SKIP() << "no GL ES 3 display here: " << why;
}

}  // namespace rendertest
