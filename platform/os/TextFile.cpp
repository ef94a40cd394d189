#include "os/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace os {
namespace {

// The first `wanted` bytes of the file, fewer when it ends before.
std::optional<std::string> ReadUpTo(int fd, size_t wanted) {
    std::string content;
    char buffer[65536];
    while (content.size() < wanted) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, wanted - content.size()));
        if (n > 0) {
            content.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        break;
    }
    return content;
}

}  // namespace

std::optional<RegularFileStart> ReadRegularFileStart(const std::string& path, size_t maxBytes) {
    // Without O_NONBLOCK the open of a named pipe waits for a writer; reads of
    // a regular file do not heed the flag.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    std::optional<RegularFileStart> start;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        if (std::optional<std::string> bytes = ReadUpTo(fd, maxBytes)) start = {std::move(*bytes), info};
    }
    ::close(fd);
    return start;
}

std::optional<std::string> ReadTextFile(const std::string& path, size_t limit) {
    // One byte past the bound tells whether the file goes on.
    std::optional<RegularFileStart> start = ReadRegularFileStart(path, limit + 1);
    if (!start) return std::nullopt;
    std::string& content = start->bytes;
    if (content.size() > limit) {
        const size_t lineEnd = limit == 0 ? std::string::npos : content.rfind('\n', limit - 1);
        content.erase(lineEnd == std::string::npos ? 0 : lineEnd + 1);
    }
    return std::move(content);
}

}  // namespace os
