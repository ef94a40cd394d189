#include "PartialFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "HeldClaims.h"
#include "os/DownloadOrigin.h"

namespace dravolin {
namespace {

constexpr size_t kBufferSize = 1 << 20;

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A write lock over the whole open file, owned by the open file itself, so
// it holds against other opens in this process as well as in others.
bool LockWhole(int fd, bool& busy) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
    busy = errno == EAGAIN || errno == EACCES;
    return false;
}

// What lies at `path` itself, links not followed; none when nothing does.
os::FileIdentity LyingAt(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? os::IdentityOf(info) : os::FileIdentity{};
}

// A file system that cannot refuse to replace in its rename answers so.
bool Unsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP;
}

// Moves `from` to `to` only where nothing lies at `to`, in one step: with
// the rename that refuses to replace, or else with a hard link, which refuses
// too, and the removal of the old name.
bool MoveWhereNothingLies(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (!Unsupported(errno)) return false;
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

// A transfer that was cancelled ends within about a second; this bounds a
// wait for one whose server has stalled.
constexpr std::chrono::seconds kEndingHolderWait{30};

}  // namespace

PartialFile::PartialFile(std::string targetPath, std::string url)
    : targetPath_(std::move(targetPath)),
      url_(std::move(url)),
      partialPath_(targetPath_ + os::kPartialSuffix),
      recordPath_(targetPath_ + os::kRecordSuffix) {}

PartialFile::~PartialFile() {
    Release();
}

PartialFile::Claim PartialFile::TakeClaim(std::function<bool()> ending) {
    if (fd_ >= 0) return Claim::kHeld;
    // What lies there may change between the look and the open (a previous
    // holder renames its file into place or removes it); then look again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const os::SideFiles side = os::JudgeSideFiles(targetPath_, url_);
        if (side.state == os::SideFiles::State::kTaken) return Claim::kTaken;
        const bool fresh = side.state == os::SideFiles::State::kFree;
        const int fd =
            fresh ? ::open(partialPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)
                  : ::open(partialPath_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            // Made meanwhile, or gone or swapped for a link meanwhile.
            if (fresh ? errno == EEXIST : (errno == ENOENT || errno == ELOOP)) continue;
            return Claim::kFailed;
        }
        struct stat held {};
        if (::fstat(fd, &held) != 0) {
            ::close(fd);
            return Claim::kFailed;
        }
        const os::FileIdentity identity = os::IdentityOf(held);
        if (!fresh && identity != side.record.partial) {
            ::close(fd);
            continue;
        }
        bool busy = false;
        if (!LockWhole(fd, busy)) {
            ::close(fd);
            if (busy &&
                HeldClaims::Instance().WaitIfEnding(identity.device, identity.inode, kEndingHolderWait))
                continue;
            return busy ? Claim::kBusy : Claim::kFailed;
        }
        if (LyingAt(partialPath_) != identity) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        partial_ = identity;
        if (fresh) {
            // Written at once, so that the partial file is known as the
            // engine's even when the server gives no validator; a record left
            // there vouches for nothing and gives way to a new file.
            record_ = {url_, {}, partial_};
            os::RemoveIfSame(recordPath_, side.recordFile);
            const std::optional<os::FileIdentity> written = os::WritePartialRecord(recordPath_, record_, {});
            if (!written) {
                os::RemoveIfSame(partialPath_, partial_);
                ::close(fd_);
                fd_ = -1;
                return Claim::kFailed;
            }
            recordFile_ = *written;
        } else {
            record_ = side.record;
            recordFile_ = side.recordFile;
        }
        ending_ = std::move(ending);
        HeldClaims::Instance().Add(partial_.device, partial_.inode, &ending_);
        return Claim::kHeld;
    }
    return Claim::kBusy;
}

std::optional<ResumePoint> PartialFile::Resume() const {
    struct stat st {};
    if (fd_ < 0 || record_.validator.empty() || ::fstat(fd_, &st) != 0 || st.st_size <= 0)
        return std::nullopt;
    return ResumePoint{static_cast<int64_t>(st.st_size), record_.validator};
}

bool PartialFile::StartFresh(const std::string& validator) {
    buffer_.clear();
    if (!ContinueAt(0)) return false;
    // The record vouches for the bytes after it, so it names the new
    // validator only once the old bytes are gone.
    record_.validator = validator;
    const std::optional<os::FileIdentity> written = os::WritePartialRecord(recordPath_, record_, recordFile_);
    if (!written) return false;
    recordFile_ = *written;
    return true;
}

bool PartialFile::ContinueAt(int64_t offset) {
    if (fd_ < 0 || !Flush()) return false;
    return ::ftruncate(fd_, offset) == 0 && ::lseek(fd_, offset, SEEK_SET) == offset;
}

bool PartialFile::Write(const char* data, size_t size) {
    if (fd_ < 0) return false;
    if (buffer_.capacity() < kBufferSize) buffer_.reserve(kBufferSize);
    if (buffer_.size() + size > kBufferSize && !Flush()) return false;
    if (size >= kBufferSize) return WriteAll(fd_, data, size);
    buffer_.insert(buffer_.end(), data, data + size);
    return true;
}

bool PartialFile::Flush() {
    if (fd_ < 0) return buffer_.empty();
    bool ok = WriteAll(fd_, buffer_.data(), buffer_.size());
    buffer_.clear();
    return ok;
}

PartialFile::Commit PartialFile::CommitToTarget() {
    if (fd_ < 0 || !Flush()) return Commit::kFailed;
    const os::FileIdentity lying = LyingAt(partialPath_);
    if (lying.inode == 0) return Commit::kFailed;
    // Another file was put at the partial file's name meanwhile; it is not
    // moved.
    if (lying != partial_) {
        RemoveOwnFiles();
        return Commit::kTaken;
    }
    // Marked before it appears, so that it is never seen unmarked; a file
    // system that keeps no marks leaves it of unknown origin, which nothing
    // replaces either.
    os::MarkDownloadOrigin(fd_, url_);
    if (!MoveWhereNothingLies(partialPath_, targetPath_)) {
        if (errno != EEXIST) return Commit::kFailed;
        if (!ReplaceOwnEarlierDownload()) {
            RemoveOwnFiles();
            return Commit::kTaken;
        }
    }
    os::RemoveIfSame(recordPath_, recordFile_);
    LetGo();
    return Commit::kDone;
}

// The target holds the same address's earlier download: a regular file
// marked with it. The two swap places in one step, and the earlier one goes
// only if it is still the file that was looked at; whatever was put at the
// target in between is swapped back and stays.
bool PartialFile::ReplaceOwnEarlierDownload() {
    struct stat seen {};
    if (::lstat(targetPath_.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode)) return false;
    const int fd = ::open(targetPath_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat opened {};
    const bool own = ::fstat(fd, &opened) == 0 && os::IdentityOf(opened) == os::IdentityOf(seen) &&
                     os::DownloadOrigin(fd) == url_;
    ::close(fd);
    if (!own) return false;
    if (::renameat2(AT_FDCWD, partialPath_.c_str(), AT_FDCWD, targetPath_.c_str(), RENAME_EXCHANGE) != 0) {
        // A file system without the swap: the earlier file is replaced as
        // it stands.
        return Unsupported(errno) && std::rename(partialPath_.c_str(), targetPath_.c_str()) == 0;
    }
    if (LyingAt(partialPath_) == os::IdentityOf(seen)) {
        ::unlink(partialPath_.c_str());
        return true;
    }
    ::renameat2(AT_FDCWD, partialPath_.c_str(), AT_FDCWD, targetPath_.c_str(), RENAME_EXCHANGE);
    return false;
}

void PartialFile::Release() {
    if (fd_ < 0) return;
    Flush();
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && st.st_size == 0) {
        RemoveOwnFiles();
        return;
    }
    LetGo();
}

// The partial file and its record go, each only if it still lies at its name.
void PartialFile::RemoveOwnFiles() {
    os::RemoveIfSame(partialPath_, partial_);
    os::RemoveIfSame(recordPath_, recordFile_);
    LetGo();
}

// The lock goes first, so a claim woken by the notice finds the file free.
void PartialFile::LetGo() {
    ::close(fd_);
    fd_ = -1;
    HeldClaims::Instance().Remove(partial_.device, partial_.inode, &ending_);
}

}  // namespace dravolin
