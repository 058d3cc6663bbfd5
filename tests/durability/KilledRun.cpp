/*
 * Runs the simulator as a child process whose output comes back through a pipe, so that a caller
 * can kill it partway or let it end. Output is split into whole lines as it is read, and those
 * lines stay available after the child is gone. Both kill and wait reap the child and clear its
 * pid, so the destructor kills only one that neither has reaped.
 */
#include "KilledRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace durability {

KilledRun::KilledRun(const std::vector<std::string>& args, bool piped) {
    int fds[2];
    // Close-on-exec keeps the child from holding spare pipe ends; with a copy of its own input's
    // write end it would never see that input end.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    int input[2] = {-1, -1};
    if (piped && pipe2(input, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (piped) posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> text{QB_SIM_PATH};
    text.insert(text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers reach into the strings of text, which must stay unchanged until the spawn.
    for (auto& a : text) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, QB_SIM_PATH, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // While this copy of the write end stayed open, reading could never reach the end of the
    // output.
    close(fds[1]);
    out_ = fds[0];
    if (piped) {
        close(input[0]);
        in_ = input[1];
    }
}

void KilledRun::send(const std::string& text) {
    size_t done = 0;
    while (in_ >= 0 && done < text.size()) {
        const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
}

void KilledRun::closeInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
}

bool KilledRun::readLines(size_t count, Clock::time_point until) {
    // read returns only at its deadline or the pipe's end, so short 20 ms turns let the count be
    // checked soon after lines arrive.
    while (lines_.size() < count && Clock::now() < until)
        if (!read(std::min(until, Clock::now() + std::chrono::milliseconds(20))) && lines_.size() < count) return false;
    return lines_.size() >= count;
}

KilledRun::~KilledRun() {
    closeInput();
    if (pid_ > 0) kill();
    if (out_ >= 0) close(out_);
}

void KilledRun::take(const char* data, size_t n) {
    partial_.append(data, n);
    // An unfinished line waits for the next chunk: "ab\ncd" then "e\n" gives "ab" and "cde".
    for (size_t end; (end = partial_.find('\n')) != std::string::npos;) {
        lines_.push_back(partial_.substr(0, end));
        partial_.erase(0, end + 1);
    }
}

// False means the output has ended; true means the time ran out first.
bool KilledRun::read(Clock::time_point until) {
    char buffer[65536];
    while (open_) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left < 0) return true;
        pollfd p{out_, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return true;
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) open_ = false;
        else take(buffer, static_cast<size_t>(n));
    }
    return false;
}

bool KilledRun::kill() {
    if (pid_ <= 0) return false;
    int status = 0;
    // Zero means still running, so the result tells a real kill from a child that had already
    // ended.
    const bool running = waitpid(pid_, &status, WNOHANG) == 0;
    if (running) {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
    pid_ = -1;
    read(Clock::now() + std::chrono::seconds(5));  // the writer is gone: this ends at the pipe's end
    return running;
}

int KilledRun::wait() {
    // Draining comes first, since a child blocked on a full pipe would never exit.
    read(Clock::now() + std::chrono::minutes(2));
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace durability
