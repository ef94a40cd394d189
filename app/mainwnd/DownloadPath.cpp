#include "app/mainwnd/DownloadPath.h"

#include <algorithm>
#include <string_view>

#include "os/ModulePath.h"
#include "os/UnicodeText.h"

namespace {

// Characters a folder name of the save path may not hold.
const std::wstring kRemovedCharacters = L"/\\:?><*";

// The download engine writes "<file>.part" and "<file>.part.meta" beside the
// file, so a file's name leaves room for the longer suffix.
constexpr size_t kFileNameBytes = os::kMaxNameBytes - std::char_traits<char>::length(".part.meta");
// A file name cut to fit leaves room for a number up to " (99999)" too.
constexpr size_t kNumberRoom = std::char_traits<char>::length(" (99999)");
// A cut file name keeps its extension only when it is this short.
constexpr size_t kKeptExtensionBytes = 32;

size_t Utf8Bytes(std::wstring_view text) {
    return os::WideToUtf8Lossy(text, nullptr);
}

// The longest start of the text, in whole characters, that fits `bytes`.
std::wstring CutToBytes(const std::wstring& text, size_t bytes) {
    size_t used = 0;
    size_t end = 0;
    for (; end < text.size(); ++end) {
        const size_t character = Utf8Bytes(std::wstring_view(text).substr(end, 1));
        if (used + character > bytes) break;
        used += character;
    }
    return text.substr(0, end);
}

// Separators and NUL would split or end the path; control and direction
// characters would hide or disguise the name on screen (U+202E shows
// "exe.txt" as "txt.exe").
bool Unsafe(wchar_t c) {
    const auto code = static_cast<char32_t>(c);
    return c == os::kPathSeparator || code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x200E ||
           code == 0x200F || (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

std::wstring RemoveReservedCharacters(std::wstring part) {
    std::erase_if(part, [](wchar_t c) { return kRemovedCharacters.find(c) != std::wstring::npos; });
    return part;
}

std::wstring ReplaceUnsafeCharacters(std::wstring part) {
    std::replace_if(part.begin(), part.end(), Unsafe, L'_');
    return part;
}

// No part of a save path may climb out of the download folder: a part that
// names the folder itself or its parent becomes "_". A part that came empty
// stays empty; one emptied by the cleaning becomes "_".
std::wstring Confine(const std::wstring& original, std::wstring part) {
    if (part == L"." || part == L".." || (part.empty() && !original.empty())) return L"_";
    return part;
}

// Where a file name's extension starts: its last dot, unless that is its
// first character; the name's end when it has none.
size_t ExtensionStart(std::wstring_view name) {
    const size_t dot = name.rfind(L'.');
    return dot == std::wstring_view::npos || dot == 0 ? name.size() : dot;
}

// A file name too long for the file system, cut to leave room for a number.
std::wstring CutFileName(const std::wstring& name) {
    size_t dot = ExtensionStart(name);
    if (Utf8Bytes(std::wstring_view(name).substr(dot)) > kKeptExtensionBytes) dot = name.size();
    const std::wstring extension = name.substr(dot);
    return CutToBytes(name.substr(0, dot), kFileNameBytes - kNumberRoom - Utf8Bytes(extension)) + extension;
}

}  // namespace

std::wstring CleanFolderPart(const std::wstring& part) {
    std::wstring clean = ReplaceUnsafeCharacters(RemoveReservedCharacters(part));
    if (Utf8Bytes(clean) > os::kMaxNameBytes) clean = CutToBytes(clean, os::kMaxNameBytes);
    return Confine(part, std::move(clean));
}

std::wstring CleanFileName(const std::wstring& name) {
    std::wstring clean = ReplaceUnsafeCharacters(name);
    if (Utf8Bytes(clean) > kFileNameBytes) clean = CutFileName(clean);
    clean = Confine(name, std::move(clean));
    return clean.empty() ? L"_" : clean;
}

std::wstring DownloadSubpath(const DownloadPathParts& parts) {
    std::wstring path = CleanFolderPart(parts.model);
    path += os::kPathSeparator;
    path += CleanFolderPart(parts.os);
    path += os::kPathSeparator;
    path += CleanFolderPart(parts.category);
    path += os::kPathSeparator;
    path += CleanFileName(parts.fileName);
    return path;
}

std::wstring FolderOf(const std::wstring& path) {
    const size_t separator = path.rfind(os::kPathSeparator);
    return separator == std::wstring::npos ? path : path.substr(0, separator);
}

std::wstring NumberedPath(const std::wstring& path, int number) {
    const size_t separator = path.rfind(os::kPathSeparator);
    const size_t nameStart = separator == std::wstring::npos ? 0 : separator + 1;
    const size_t dot = nameStart + ExtensionStart(std::wstring_view(path).substr(nameStart));
    std::wstring stem = path.substr(nameStart, dot - nameStart);
    std::wstring extension = path.substr(dot);
    const std::wstring suffix = L" (" + std::to_wstring(number) + L")";
    const size_t room = kFileNameBytes - Utf8Bytes(suffix);
    if (Utf8Bytes(stem) + Utf8Bytes(extension) > room) {
        const size_t extensionBytes = Utf8Bytes(extension);
        if (extensionBytes <= room) {
            stem = CutToBytes(stem, room - extensionBytes);
        } else {
            stem.clear();
            extension = CutToBytes(extension, room);
        }
    }
    return path.substr(0, nameStart) + stem + suffix + extension;
}
