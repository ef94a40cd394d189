#pragma once
// Which download a file on disk holds. A finished download is marked with the
// address it came from, in a user extended attribute of the file: the mark
// goes with the file when it is renamed or moved within a file system that
// keeps such attributes. Where none are kept (FAT, exFAT) a file has no mark,
// and its origin cannot be told.
#include <optional>
#include <string>

namespace os {

// Marks the open file; false when the mark could not be written (no
// attributes kept, an address longer than any mark).
bool MarkDownloadOrigin(int fd, const std::string& url);

// The address a regular file at `path` is marked with; nothing for a file
// with no mark, for anything but a regular file (links are not followed) and
// for no file at all.
std::optional<std::string> DownloadOrigin(const std::wstring& path);
// The same for an open file.
std::optional<std::string> DownloadOrigin(int fd);

}  // namespace os
