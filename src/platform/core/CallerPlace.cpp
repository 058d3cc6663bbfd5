#include "platform/core/CallerPlace.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#define QB_CALLER_PLACES 1
#endif

namespace qb {
#ifdef QB_CALLER_PLACES
namespace {

// addr2line's answer for `offset` in `binary` ("file:line"), "" when it cannot be asked.
std::string askAddr2line(const std::string& binary, const std::string& offset) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The binary's path is passed as an argument, never through a shell.
    std::vector<std::string> words{"addr2line", "-e", binary, offset};
    // These pointers lead into the strings of `words`, which must stay alive and unchanged until
    // the spawn returns.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "addr2line", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Must come before the read loop: while this process holds a write end, read never reports the
    // end of output and the loop would hang.
    close(out[1]);
    std::string text;
    if (spawned == 0) {
        char buffer[512];
        ssize_t n;
        while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
        int status = 0;
        // Reaps the child so it doesn't stay a zombie; its exit status goes unused, as a failed
        // lookup shows in the text.
        waitpid(pid, &status, 0);
    }
    close(out[0]);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // "a.cpp:12 (discriminator 3)" becomes "a.cpp:12".
    if (const auto cut = text.find(" (discriminator"); cut != std::string::npos) text.erase(cut);
    return text;
}

}  // namespace

CallerPlace callerPlace(const void* address) {
    Dl_info info{};
    if (!address || dladdr(address, &info) == 0 || !info.dli_fname) return {"an unknown place", 0};
    // A return address points past its call: the call itself is the byte before.
    const auto offset = static_cast<std::uintptr_t>(static_cast<const char*>(address) - 1 -
                                                    static_cast<const char*>(info.dli_fbase));
    std::string binary = info.dli_fname;
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The loader may name the main program by the relative path it was started with; the link
    // gives its full path.
    if (!ec && std::filesystem::path(binary).filename() == self.filename()) binary = self.string();
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%zx", static_cast<size_t>(offset));
    const std::string answer = askAddr2line(binary, hex);
    // The last colon, since a path may hold others: "/x/a.cpp:12" splits into "/x/a.cpp" and 12,
    // while "a.cpp:?" reads as 0 and falls through.
    const auto colon = answer.rfind(':');
    if (colon != std::string::npos && answer.compare(0, 2, "??") != 0) {
        const int line = std::atoi(answer.c_str() + colon + 1);
        if (line > 0) return {answer.substr(0, colon), line};
    }
    const std::string where = info.dli_sname ? std::string(info.dli_sname) : binary + "+" + hex;
    return {"the code at " + where, 0};
}

#else
CallerPlace callerPlace(const void*) { return {"an unknown place", 0}; }
#endif

}  // namespace qb
