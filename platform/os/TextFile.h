#pragma once
#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <string>

namespace os {

// The first `maxBytes` bytes of the regular file at `path` (a UTF-8 file
// name), fewer when it ends before, and what the open file is. Nothing when
// it cannot be opened or read, or is anything but a regular file: a folder, a
// named pipe or a device is refused without waiting for it, and a link at
// `path` is not followed.
struct RegularFileStart {
    std::string bytes;
    struct stat info;
};
std::optional<RegularFileStart> ReadRegularFileStart(const std::string& path, size_t maxBytes);

// The text of the regular file at `path`, read as above, as far as it goes in
// whole lines within `limit` bytes: when the file is longer, the line that
// the bound cuts and everything after it are left out. The bound caps what
// one read costs for files whose size the program does not control.
std::optional<std::string> ReadTextFile(const std::string& path, size_t limit);

}  // namespace os
