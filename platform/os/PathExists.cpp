#include "os/PathExists.h"

#include <sys/stat.h>
#include <unistd.h>

#include "os/UnicodeText.h"

namespace os {

bool PathExists(const std::wstring& path) {
    if (path.empty()) return false;
    const std::optional<std::string> name = WideToUtf8(path);
    return name && ::access(name->c_str(), F_OK) == 0;
}

// A path that cannot be looked at (no search permission, a name too long) is
// one nothing can be written to either.
bool EntryExists(const std::wstring& path) {
    const std::optional<std::string> name = WideToUtf8(path);
    struct stat info {};
    return name && ::lstat(name->c_str(), &info) == 0;
}

bool RegularFileExists(const std::wstring& path) {
    const std::optional<std::string> name = WideToUtf8(path);
    struct stat info {};
    return name && ::lstat(name->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace os
