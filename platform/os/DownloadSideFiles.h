#pragma once
// The download engine's own files beside a target, as its header
// (dravolin/Dravolin.h) describes them: the partial file "<target>.part" and
// its record "<target>.part.meta". This is the one reader and writer of the
// record: the engine keeps its files through it, and the window asks it
// whether a path's side files leave the path to a download.
#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace os {

inline constexpr char kPartialSuffix[] = ".part";
inline constexpr char kRecordSuffix[] = ".part.meta";
inline constexpr wchar_t kPartialSuffixWide[] = L".part";
inline constexpr wchar_t kRecordSuffixWide[] = L".part.meta";

// A file by what it is, not by its name.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;  // 0: no file

    bool operator==(const FileIdentity&) const = default;
};

// What the record says: the address, the validator the server gave (empty
// when none) and the partial file the record vouches for.
struct PartialRecord {
    std::string url;
    std::string validator;
    FileIdentity partial;
};

std::string FormatPartialRecord(const PartialRecord& record);
// Nothing for a text that is no record of this version.
std::optional<PartialRecord> ParsePartialRecord(std::string_view text);

// What lies beside a target, for a transfer of one address.
struct SideFiles {
    enum class State {
        kFree,   // no partial file; at most a record of the engine's, which vouches for nothing
        kOwn,    // a regular partial file whose record names the address and that very file
        kTaken,  // anything else: a file the engine never made, a link, another address's partial
    };
    State state = State::kTaken;
    PartialRecord record;  // the record found, when one was
    FileIdentity recordFile;
};
SideFiles JudgeSideFiles(const std::string& target, const std::string& url);

// Whether the side files of `target` leave it to a download of `url` (they
// are free or its own); false as well for a path that is no Unicode text.
bool SideFilesFree(const std::wstring& target, const std::string& url);

// Writes the record at `path`: into the file `existing` (a record found or
// written there before) or, when that is none, into a new file; never through
// a link or into anything else. The file written, or nothing when nothing
// was written.
std::optional<FileIdentity> WritePartialRecord(const std::string& path, const PartialRecord& record,
                                               FileIdentity existing);

// Removes what lies at `path` when it is the file given.
void RemoveIfSame(const std::string& path, FileIdentity file);

FileIdentity IdentityOf(const struct stat& info);

}  // namespace os
