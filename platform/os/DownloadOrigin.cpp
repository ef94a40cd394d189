#include "os/DownloadOrigin.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include "os/UnicodeText.h"

namespace os {
namespace {

constexpr const char* kOriginAttribute = "user.pellucor.download-url";
// Longer than any address the service hands out; a longer mark is not ours.
constexpr size_t kMaxOriginLength = 64 * 1024;

// `get(buffer, size)` reads the attribute as getxattr does.
template <typename Get>
std::optional<std::string> ReadOrigin(Get get) {
    const ssize_t size = get(nullptr, 0);
    if (size <= 0 || static_cast<size_t>(size) > kMaxOriginLength) return std::nullopt;
    std::string url(static_cast<size_t>(size), '\0');
    // A mark rewritten in between no longer fits, and counts as none.
    if (get(url.data(), url.size()) != size) return std::nullopt;
    return url;
}

}  // namespace

bool MarkDownloadOrigin(int fd, const std::string& url) {
    return !url.empty() && url.size() <= kMaxOriginLength &&
           ::fsetxattr(fd, kOriginAttribute, url.data(), url.size(), 0) == 0;
}

std::optional<std::string> DownloadOrigin(const std::wstring& path) {
    const std::optional<std::string> name = WideToUtf8(path);
    struct stat info {};
    if (!name || ::lstat(name->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return ReadOrigin([&](char* buffer, size_t size) {
        return ::lgetxattr(name->c_str(), kOriginAttribute, buffer, size);
    });
}

std::optional<std::string> DownloadOrigin(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return ReadOrigin(
        [&](char* buffer, size_t size) { return ::fgetxattr(fd, kOriginAttribute, buffer, size); });
}

}  // namespace os
