/*
 * Appends records to a line-based file with POSIX calls, opening and closing it for each record.
 * An append checks how the file ends, builds the whole text, then writes it; errors go through one
 * reporting path that speaks only once.
 */
#include "platform/services/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace qb {

namespace {

// Closes the file when the append is done, whichever way it ends.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Whether the file's last byte is something other than a line end: a torn last record.
bool endsInsideALine(int fd) {
    struct stat st {};
    // An empty file needs no line end; one whose size cannot be read is treated alike.
    if (::fstat(fd, &st) != 0 || st.st_size == 0) return false;
    char last = '\n';
    return ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n';
}

}  // namespace

RecordFile::RecordFile(std::filesystem::path file, std::string what, Log log)
    : file_(std::move(file)), what_(std::move(what)), log_(std::move(log)) {}

void RecordFile::append(const std::string& record) {
    if (file_.empty()) return;
    Descriptor file;
    // Reading is needed too, because the check of the last byte uses pread on this descriptor.
    file.fd = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file.fd < 0) {
        failed(std::string("cannot be opened for appending: ") + std::strerror(errno));
        return;
    }
    std::string text;
    if (endsInsideALine(file.fd)) text += '\n';
    text += record;
    text += '\n';
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(file.fd, text.data() + done, text.size() - done);
        // An interrupted write has stored nothing, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed(std::string("a record could not be written: ") + (n < 0 ? std::strerror(errno) : "nothing was written"));
            return;
        }
        done += static_cast<size_t>(n);
    }
}

void RecordFile::failed(const std::string& why) {
    // Only the message is limited to the first failure; later appends still try the file.
    if (!error_.empty()) return;
    error_ = what_ + " \"" + file_.string() + "\": " + why;
    const std::string line = error_ + "; the records that cannot be written are kept in memory only";
    if (log_) log_(line);
    else logLine(line);
}

}  // namespace qb
