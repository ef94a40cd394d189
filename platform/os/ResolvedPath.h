#pragma once
#include <optional>
#include <string>

namespace os {

// The path as what it names, not as it is spelled: links, "." and ".." of the
// part that exists resolved there, the rest made plain by its text. Nothing
// when the path is no Unicode text or cannot be looked at.
std::optional<std::wstring> ResolvedPath(const std::wstring& path);

}  // namespace os
