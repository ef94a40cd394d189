#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace os {

// The size in bytes of what lies at `path` (a UTF-8 file name, links
// followed); nothing when it cannot be looked at.
std::optional<uint64_t> FileSize(const std::string& path);

}  // namespace os
