#pragma once
#include <string>

namespace os {

// True when a file, folder or anything else exists at `path` (the existence
// test of access mode 0).
bool PathExists(const std::wstring& path);

// True when anything lies at `path` itself, a link that leads nowhere
// included (links are not followed).
bool EntryExists(const std::wstring& path);

// True when a regular file lies at `path` itself (a link is not followed).
bool RegularFileExists(const std::wstring& path);

}  // namespace os
