#include "os/ResolvedPath.h"

#include <filesystem>
#include <system_error>

#include "os/UnicodeText.h"

namespace os {

// A narrow path goes to the standard library as its bytes; the conversions
// stay here.
std::optional<std::wstring> ResolvedPath(const std::wstring& path) {
    const std::optional<std::string> name = WideToUtf8(path);
    if (!name || name->empty()) return std::nullopt;
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(*name, error);
    if (error) return std::nullopt;
    return Utf8ToWide(resolved.native());
}

}  // namespace os
