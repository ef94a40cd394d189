#pragma once
// Whether a folder's file system keeps user extended attributes, which the
// marks of finished downloads need (tmpfs before Linux 6.6 and FAT keep none).
#include <filesystem>

namespace pelltest {

bool KeepsUserAttributes(const std::filesystem::path& folder);

}  // namespace pelltest
