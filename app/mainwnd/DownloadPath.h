#pragma once
// The rule that places a driver's file under the download folder:
// «model»/«system»/«category»/«file name», each part cleaned so that the file
// lands whole below the folder whatever the service sends. Plain text in and
// out; the caller converts the task's narrow texts first.
//
// Every part is confined: a separator, a NUL, a control character (U+0001 to
// U+001F, U+007F, U+0080 to U+009F) or a direction control (U+200E, U+200F,
// U+202A to U+202E, U+2066 to U+2069) becomes "_", and a part that names the
// folder itself or its parent becomes "_". Every part fits one name of the
// file system; a longer one is cut at a character boundary.
#include <string>

struct DownloadPathParts {
    std::wstring model;
    std::wstring os;
    std::wstring category;
    std::wstring fileName;
};

// A folder part (model code, system, category): the seven characters
// "/\:?><*" removed, then confined and cut to one name.
std::wstring CleanFolderPart(const std::wstring& part);

// The file name keeps its characters but for what the confinement mends; an
// empty one becomes "_". It leaves room for the download's partial files
// beside it ("<name>.part.meta"); a longer one is cut, keeping its extension
// when that is short, to leave room for a number as well.
std::wstring CleanFileName(const std::wstring& name);

// «model»/«system»/«category»/«file name», cleaned, below the download folder.
std::wstring DownloadSubpath(const DownloadPathParts& parts);

// The path up to its last separator (the whole path when it has none).
std::wstring FolderOf(const std::wstring& path);

// The same file numbered in the same folder: "a/setup.exe" and 2 give
// "a/setup (2).exe"; a name without an extension, or one that starts with its
// only dot, takes the number at its end. A numbered name that would not fit
// as CleanFileName's names do is cut before its number (and, failing that,
// at the end of its extension).
std::wstring NumberedPath(const std::wstring& path, int number);
