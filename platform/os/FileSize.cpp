#include "os/FileSize.h"

#include <sys/stat.h>

namespace os {

std::optional<uint64_t> FileSize(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return static_cast<uint64_t>(info.st_size);
}

}  // namespace os
