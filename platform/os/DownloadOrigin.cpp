#include "os/DownloadOrigin.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include "os/UnicodeText.h"

namespace os {
namespace {

constexpr const char* kOriginAttribute = "user.pellucor.download-url";
// Longer than any address the service hands out; a longer mark is not ours.
constexpr size_t kMaxOriginLength = 64 * 1024;

}  // namespace

bool MarkDownloadOrigin(const std::wstring& path, const std::string& url) {
    const std::optional<std::string> name = WideToUtf8(path);
    return name && !url.empty() && url.size() <= kMaxOriginLength &&
           ::lsetxattr(name->c_str(), kOriginAttribute, url.data(), url.size(), 0) == 0;
}

std::optional<std::string> DownloadOrigin(const std::wstring& path) {
    const std::optional<std::string> name = WideToUtf8(path);
    struct stat info {};
    if (!name || ::lstat(name->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    const ssize_t size = ::lgetxattr(name->c_str(), kOriginAttribute, nullptr, 0);
    if (size <= 0 || static_cast<size_t>(size) > kMaxOriginLength) return std::nullopt;
    std::string url(static_cast<size_t>(size), '\0');
    // A mark rewritten in between no longer fits, and counts as none.
    if (::lgetxattr(name->c_str(), kOriginAttribute, url.data(), url.size()) != size) return std::nullopt;
    return url;
}

}  // namespace os
