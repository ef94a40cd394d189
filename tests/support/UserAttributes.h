#pragma once
// Whether a folder's file system keeps user extended attributes, which the
// marks of finished downloads need (tmpfs before Linux 6.6 and FAT keep none),
// and a mark put on a file by hand.
#include <filesystem>
#include <string>

namespace pelltest {

bool KeepsUserAttributes(const std::filesystem::path& folder);

// Marks the file at `path` (a link is not followed) as the download of `url`,
// as the engine marks the files it puts in place; false when it cannot.
bool MarkAsDownloadOf(const std::filesystem::path& path, const std::string& url);

}  // namespace pelltest
