#pragma once
#include <climits>
#include <cstddef>
#include <string>

namespace os {

// Full path of the running executable (wide), as the module-file-name query
// gives it; empty when it cannot be read.
std::wstring ExecutablePath();

// Folder of the running executable with a trailing separator.
std::wstring ExecutableDir();

// The platform's path separator, standing where the Windows code writes a
// backslash.
constexpr wchar_t kPathSeparator = L'/';

// The most bytes one name in a path (a folder's or a file's) may hold, in the
// UTF-8 form the file system gets.
constexpr size_t kMaxNameBytes = NAME_MAX;

}  // namespace os
