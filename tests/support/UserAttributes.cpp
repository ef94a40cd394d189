#include "tests/support/UserAttributes.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <fstream>

#include "os/DownloadOrigin.h"

namespace pelltest {

bool KeepsUserAttributes(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / ".user-attribute-probe";
    std::ofstream(probe).put('x');
    const bool kept = ::setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return kept;
}

bool MarkAsDownloadOf(const std::filesystem::path& path, const std::string& url) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool marked = os::MarkDownloadOrigin(fd, url);
    ::close(fd);
    return marked;
}

}  // namespace pelltest
