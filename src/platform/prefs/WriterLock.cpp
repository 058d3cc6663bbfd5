#include "platform/prefs/WriterLock.h"

// The desktop's claim; the browser's is in WriterLockBrowser.cpp.
#ifndef __EMSCRIPTEN__

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

namespace qb::prefs {
namespace {

// The locks this process holds, by lock file: a second store on the same file shares the first
// one's (flock would refuse a second descriptor of the same process).
std::mutex heldMutex;
std::map<std::string, std::weak_ptr<const int>> held;

std::shared_ptr<const int> closingWhenLast(int fd) {
    return std::shared_ptr<const int>(new int(fd), [](const int* p) {
        ::close(*p);  // closing lets the lock go
        delete p;
    });
}

}  // namespace

WriterLock WriterLock::claim(const std::filesystem::path& store) {
    WriterLock lock;
    const std::string name = store.string() + "-lock";
    std::error_code ec;
    const std::string id = std::filesystem::weakly_canonical(name, ec).string();
    std::lock_guard<std::mutex> guard(heldMutex);
    if (auto shared = held[id].lock()) {
        lock.fd_ = std::move(shared);
        lock.state_ = State::Held;
        return lock;
    }
    // Never blocks, never follows a link: a FIFO or a device in its place is refused below.
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        lock.problem_ = "its lock file " + name + " cannot be made (" + std::strerror(errno) + ")";
        return lock;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        lock.problem_ = "its lock file " + name + " is not a plain file";
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) lock.state_ = State::Taken;
        else lock.problem_ = "its lock file " + name + " cannot be locked (" + std::strerror(why) + ")";
        return lock;
    }
    lock.fd_ = closingWhenLast(fd);
    held[id] = lock.fd_;
    lock.state_ = State::Held;
    return lock;
}

}  // namespace qb::prefs

#endif  // !__EMSCRIPTEN__
