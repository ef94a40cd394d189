#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace os {

// The text of the regular file at `path` (a UTF-8 file name) as far as it goes
// in whole lines within `limit` bytes: when the file is longer, the line that
// the bound cuts and everything after it are left out. Nothing when the file
// cannot be opened or read, or is anything but a regular file: a folder, a
// named pipe or a device is refused without waiting for it, and a link at
// `path` is not followed. The bound caps what one read costs for files whose
// size the program does not control.
std::optional<std::string> ReadTextFile(const std::string& path, size_t limit);

}  // namespace os
