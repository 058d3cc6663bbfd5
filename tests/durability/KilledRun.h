#pragma once
// A run of the built quorbel-sim that the test may kill at any instant, with its dumps read as
// they come.
//
//   KilledRun run({"--home", home, script});       // started at once
//   while (run.read(deadline)) ...                 // false when the deadline passed or it ended
//   run.kill();                                    // SIGKILL, waited for, the pipe drained
//   const std::vector<std::string>& lines = run.lines();   // every whole dump line it printed
//
// With `piped`, its standard input is a pipe the test writes commands to (script "-"):
//   KilledRun run({"--prefs", file, "-"}, true);  run.send("boot\ndump\n");  run.closeInput();
//
// A dump line is whole when its line end was printed: the driver flushes each dump as it is
// made, so a whole line was written after every command before it had returned. Limits: one
// pipe, standard output only (standard error goes to /dev/null); POSIX.
#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

namespace durability {

using Clock = std::chrono::steady_clock;

class KilledRun {
public:
    explicit KilledRun(const std::vector<std::string>& args, bool piped = false);
    ~KilledRun();
    KilledRun(const KilledRun&) = delete;
    KilledRun& operator=(const KilledRun&) = delete;

    bool started() const { return pid_ > 0; }
    // Reads what has arrived until `until`; false once the run has closed its output.
    bool read(Clock::time_point until);
    // Kills the run (if it still runs), waits for it and reads what is left in the pipe.
    // True when it was still running, so the kill landed.
    bool kill();
    // Waits for a run that ends by itself; its exit status, or -1.
    int wait();
    // With a piped input: writes `text` to the run's standard input; closeInput() ends it.
    void send(const std::string& text);
    void closeInput();
    // Reads until the run has printed `count` whole lines in all, or `until`; whether it has.
    bool readLines(size_t count, Clock::time_point until);

    const std::vector<std::string>& lines() const { return lines_; }

private:
    void take(const char* data, size_t n);

    pid_t pid_ = -1;
    int out_ = -1;
    int in_ = -1;
    bool open_ = true;
    std::string partial_;
    std::vector<std::string> lines_;
};

}  // namespace durability
