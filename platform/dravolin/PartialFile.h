#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "os/DownloadSideFiles.h"

namespace dravolin {

// Where an earlier transfer of the same address into the same file stopped,
// and the validator (strong ETag or Last-Modified) its server gave.
struct ResumePoint {
    int64_t offset = 0;
    std::string validator;
};

// The file a transfer of one address writes: "<target>.part", with its record
// "<target>.part.meta" naming the address, the validator and the partial file
// itself. Only files the engine made are written, continued, moved or removed:
// a partial file whose record vouches for it, and a record. A transfer claims
// the partial file before it writes anything: the claim is a lock on the open
// file, so two transfers into one target, in one process or in two, never mix
// their bytes.
class PartialFile {
public:
    enum class Claim { kHeld, kBusy, kTaken, kFailed };
    enum class Commit { kDone, kTaken, kFailed };

    PartialFile(std::string targetPath, std::string url);
    ~PartialFile();  // releases the claim
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    // Opens the partial file, creating it empty with its record when none
    // lies there, and locks it. kBusy when another transfer holds it; kTaken
    // when what lies at the side files is not this address's partial file
    // (nothing there is touched then). `ending` tells, while the claim is
    // held, whether its transfer is on its way out: a claim of this process
    // that meets such a holder waits for it to let go.
    Claim TakeClaim(std::function<bool()> ending = {});

    // Where the held partial file continues, when it holds bytes and its
    // server gave a validator.
    std::optional<ResumePoint> Resume() const;

    // Empty the partial file and record the validator (empty: none).
    bool StartFresh(const std::string& validator);
    // Keep the first offset bytes of the partial file and append after them.
    bool ContinueAt(int64_t offset);

    bool Write(const char* data, size_t size);
    // False when buffered bytes could not be written.
    bool Flush();

    // Marks the partial file with its address and puts it in place: where
    // nothing lies at the target, or where the same address's earlier
    // download lies, which it replaces. kTaken when anything else lies there,
    // which stays as it is; the partial file and its record go then. The
    // claim ends unless the move failed.
    Commit CommitToTarget();
    // End the claim; an empty partial file goes, with its record, since no
    // transfer can continue it.
    void Release();

private:
    bool ReplaceOwnEarlierDownload();
    void RemoveOwnFiles();
    void LetGo();

    std::string targetPath_;
    std::string url_;
    std::string partialPath_;
    std::string recordPath_;
    int fd_ = -1;  // open, and locked, while the claim is held
    os::FileIdentity partial_;
    os::PartialRecord record_;
    os::FileIdentity recordFile_;
    std::function<bool()> ending_;
    std::vector<char> buffer_;
};

}  // namespace dravolin
