#include "os/UserLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace os {
namespace {

bool IsOwnFolder(const std::string& path, uid_t user) {
    struct stat info {};
    return !path.empty() && path.front() == '/' && ::stat(path.c_str(), &info) == 0 &&
           S_ISDIR(info.st_mode) && info.st_uid == user;
}

std::string LockPath(const std::string& name, uid_t user) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && IsOwnFolder(runtime, user)) return std::string(runtime) + "/" + name + ".lock";
    const std::string userRun = "/run/user/" + std::to_string(user);
    if (IsOwnFolder(userRun, user)) return userRun + "/" + name + ".lock";
    return "/tmp/" + name + "-" + std::to_string(user) + ".lock";
}

}  // namespace

UserLockState TakeUserLock(const std::string& name) {
    const uid_t user = ::getuid();
    // Never through a link, and only a file of the user's own: in /tmp
    // another user could have put one there to hold it.
    const int fd = ::open(LockPath(name, user).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return UserLockState::Unavailable;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != user) {
        ::close(fd);
        return UserLockState::Unavailable;
    }
    // The descriptor stays open on purpose: the lock lasts as long as the process.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return UserLockState::Taken;
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? UserLockState::HeldElsewhere : UserLockState::Unavailable;
}

}  // namespace os
