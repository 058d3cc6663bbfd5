#pragma once
// What every harness holds its target to, and a scratch folder for the ones that read files.
//
// Recipe:
//     FUZZ_CHECK(load.error.find('\n') == std::string::npos, load.error);   // aborts with the text
//     static ScratchFolder folder("prefs");   // one per process, emptied by clear()
//
// Limits: a failed check aborts the process, which libFuzzer reports as a crash and keeps the
// input that caused it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

// Stops the run with the broken promise and (the start of) the text that shows it.
#define FUZZ_CHECK(condition, shown)                                                               \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            const std::string fuzzShown_(shown);                                                   \
            std::fprintf(stderr, "broken promise: %s\n  %.400s\n", #condition, fuzzShown_.c_str()); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// A folder of this process's own, in memory where the system has a memory file system (SQLite's
// syncs cost nothing there).
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name) {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        path_ = base / ("quorbel-fuzz-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    // Removes everything inside, keeping the folder.
    void clear() const {
        for (const auto& entry : std::filesystem::directory_iterator(path_)) std::filesystem::remove_all(entry.path());
    }

private:
    std::filesystem::path path_;
};
