/*
 * Keeps one decimal number in a small file named after the store. Opening reads the earlier number
 * and keeps the descriptor, which recording then uses to overwrite the same bytes in place.
 * Failures end up in the problem text or leave the last count unchanged; none are thrown.
 */
#include "platform/prefs/CommitCount.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace qb::prefs {
namespace {

// Room for any count, padded so that every write covers the one before it.
constexpr int kWidth = 24;

}  // namespace

CommitCount CommitCount::open(const std::filesystem::path& store) {
    CommitCount count;
    count.name_ = store.string() + "-commits";
    // O_NONBLOCK keeps a FIFO under this name from hanging the open, and O_NOFOLLOW refuses a
    // symbolic link; fstat then rejects whatever else is not a regular file.
    const int fd = ::open(count.name_.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        count.problem_ = "its commit count " + count.name_ + " cannot be made (" + std::strerror(errno) + ")";
        return count;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        count.problem_ = "its commit count " + count.name_ + " is not a plain file";
        return count;
    }
    // Copies of the object share this descriptor; the last one to go closes it.
    count.fd_ = std::shared_ptr<const int>(new int(fd), [](const int* p) {
        ::close(*p);
        delete p;
    });
    char text[kWidth + 1] = {};
    const ssize_t n = ::pread(fd, text, kWidth, 0);
    if (n <= 0) return count;  // a new count
    long long value = -1;
    const auto [end, ec] = std::from_chars(text, text + n, value);
    // Digits must be followed by padding: "41" ending the text may be a cut number and is refused,
    // "41 " is taken.
    bool whole = ec == std::errc() && value >= 0 && end < text + n;
    for (const char* p = end; whole && p < text + n; ++p) whole = *p == ' ' || *p == '\n';
    if (whole) count.last_ = value;
    else count.problem_ = "its commit count " + count.name_ + " holds no count; it is counted afresh";
    return count;
}

void CommitCount::record(long long commits) {
    if (!fd_) return;
    char text[kWidth + 1];
    std::snprintf(text, sizeof text, "%-*lld\n", kWidth - 1, commits);
    if (::pwrite(*fd_, text, kWidth, 0) == kWidth) last_ = commits;
}

}  // namespace qb::prefs
