#include "os/DownloadSideFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "os/TextFile.h"
#include "os/UnicodeText.h"

namespace os {
namespace {

constexpr std::string_view kHeader = "dravolin-partial 2";
// Far above any record with an address the service hands out.
constexpr size_t kMaxRecordSize = 1 << 20;

// The next line of `text`, which it leaves after that line; nothing when no
// line ends.
std::optional<std::string_view> NextLine(std::string_view& text) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return line;
}

template <typename Number>
bool ParseNumber(std::optional<std::string_view> line, Number& value) {
    if (!line || line->empty()) return false;
    const auto [end, error] = std::from_chars(line->data(), line->data() + line->size(), value);
    return error == std::errc() && end == line->data() + line->size();
}

bool WriteAllAt(int fd, std::string_view text) {
    off_t offset = 0;
    while (!text.empty()) {
        const ssize_t n = ::pwrite(fd, text.data(), text.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<size_t>(n));
        offset += n;
    }
    return true;
}

// The record in the regular file at `path`, which must be the one lstat saw.
std::optional<PartialRecord> ReadRecord(const std::string& path, const struct stat& seen) {
    const std::optional<RegularFileStart> file = ReadRegularFileStart(path, kMaxRecordSize + 1);
    if (!file || IdentityOf(file->info) != IdentityOf(seen) || file->bytes.size() > kMaxRecordSize)
        return std::nullopt;
    return ParsePartialRecord(file->bytes);
}

}  // namespace

FileIdentity IdentityOf(const struct stat& info) {
    return {info.st_dev, info.st_ino};
}

std::string FormatPartialRecord(const PartialRecord& record) {
    std::string text(kHeader);
    text += '\n';
    text += record.url + '\n';
    text += record.validator + '\n';
    text += std::to_string(record.partial.device) + '\n';
    text += std::to_string(record.partial.inode) + '\n';
    return text;
}

// Whatever follows the record's lines is left over from a longer record
// before it, which the writer cuts off only after the new one is in place.
std::optional<PartialRecord> ParsePartialRecord(std::string_view text) {
    if (NextLine(text) != kHeader) return std::nullopt;
    PartialRecord record;
    const std::optional<std::string_view> url = NextLine(text);
    const std::optional<std::string_view> validator = NextLine(text);
    if (!url || url->empty() || !validator) return std::nullopt;
    record.url = *url;
    record.validator = *validator;
    if (!ParseNumber(NextLine(text), record.partial.device) ||
        !ParseNumber(NextLine(text), record.partial.inode))
        return std::nullopt;
    return record;
}

SideFiles JudgeSideFiles(const std::string& target, const std::string& url) {
    SideFiles side;
    const std::string recordPath = target + kRecordSuffix;
    struct stat info {};
    if (::lstat(recordPath.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) return side;
        std::optional<PartialRecord> record = ReadRecord(recordPath, info);
        if (!record) return side;
        side.record = std::move(*record);
        side.recordFile = IdentityOf(info);
    }
    // A name that cannot be looked at (too long, in a folder that cannot be
    // searched) holds nothing to harm: the engine's exclusive create fails
    // there, and the window's search for a free name still ends.
    const std::string partialPath = target + kPartialSuffix;
    if (::lstat(partialPath.c_str(), &info) != 0) {
        side.state = SideFiles::State::kFree;
        return side;
    }
    if (S_ISREG(info.st_mode) && side.recordFile.inode != 0 && side.record.url == url &&
        side.record.partial == IdentityOf(info))
        side.state = SideFiles::State::kOwn;
    return side;
}

bool SideFilesFree(const std::wstring& target, const std::string& url) {
    const std::optional<std::string> name = WideToUtf8(target);
    return name && JudgeSideFiles(*name, url).state != SideFiles::State::kTaken;
}

std::optional<FileIdentity> WritePartialRecord(const std::string& path, const PartialRecord& record,
                                               FileIdentity existing) {
    const bool create = existing.inode == 0;
    const int fd = create ? ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)
                          : ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || (!create && IdentityOf(info) != existing)) {
        ::close(fd);
        return std::nullopt;
    }
    // Written over the old record and only then cut to length, so that a
    // process killed in between leaves a record that still reads.
    const std::string text = FormatPartialRecord(record);
    const bool written = WriteAllAt(fd, text) && ::ftruncate(fd, static_cast<off_t>(text.size())) == 0;
    ::close(fd);
    if (!written) {
        if (create) ::unlink(path.c_str());
        return std::nullopt;
    }
    return IdentityOf(info);
}

void RemoveIfSame(const std::string& path, FileIdentity file) {
    struct stat info {};
    if (file.inode != 0 && ::lstat(path.c_str(), &info) == 0 && IdentityOf(info) == file)
        ::unlink(path.c_str());
}

}  // namespace os
