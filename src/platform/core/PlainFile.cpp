/*
 * Opens a file without blocking, checks through the open descriptor that it is a regular file
 * within the size limit, then reads it to its end. Text is set only after a complete read, so a
 * failure never hands back a partial file, while an empty file gives an empty string that is
 * present.
 */
#include "platform/core/PlainFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qb {

PlainFileRead readPlainFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    PlainFileRead out;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        out.missing = errno == ENOENT;
        out.problem = errno == ENOENT ? "no such file" : "cannot be read";
        return out;
    }
    struct stat st {};
    // Asking the descriptor, not the path, checks the very file that will be read, even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out.problem = S_ISDIR(st.st_mode) ? "is a folder" : "is not a plain file";
        ::close(fd);
        return out;
    }
    out.size = static_cast<std::uintmax_t>(st.st_size);
    if (out.size > maxBytes) {
        out.problem = "too long";
        ::close(fd);
        return out;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.problem = "cannot be read";
            ::close(fd);
            return out;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > maxBytes) {  // grew while it was read
            out.size = text.size();
            out.problem = "too long";
            ::close(fd);
            return out;
        }
    }
    ::close(fd);
    out.text = std::move(text);
    return out;
}

}  // namespace qb
