#include "tests/support/UserAttributes.h"

#include <sys/xattr.h>

#include <fstream>

namespace pelltest {

bool KeepsUserAttributes(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / ".user-attribute-probe";
    std::ofstream(probe).put('x');
    const bool kept = ::setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return kept;
}

}  // namespace pelltest
