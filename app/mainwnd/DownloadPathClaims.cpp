#include "app/mainwnd/DownloadPathClaims.h"

#include <algorithm>
#include <string_view>

#include "app/mainwnd/DownloadPath.h"
#include "os/DownloadSideFiles.h"
#include "os/ModulePath.h"
#include "os/ResolvedPath.h"

namespace {

// A folder by what it is: one reached through a link, "." or ".." is the
// folder it leads to. "a//b" and "a/b/" name the folder "a/b": the settings
// join the chosen folder and "Driver" with a separator, whether or not it
// ends in one.
std::wstring FolderKey(const std::wstring& folder) {
    const std::wstring resolved = os::ResolvedPath(folder).value_or(folder);
    std::wstring key;
    key.reserve(resolved.size());
    for (wchar_t c : resolved)
        if (c != os::kPathSeparator || key.empty() || key.back() != os::kPathSeparator) key.push_back(c);
    if (key.size() > 1 && key.back() == os::kPathSeparator) key.pop_back();
    return key;
}

// Whether a download into `path` would meet one into a held path: its partial
// file or record lying at that file, or that one's at it.
bool MeetsAHeldPath(const std::unordered_set<std::wstring>& held, const std::wstring& path) {
    for (const std::wstring_view suffix : {os::kPartialSuffixWide, os::kRecordSuffixWide}) {
        if (held.contains(path + std::wstring(suffix))) return true;
        if (path.ends_with(suffix) && held.contains(path.substr(0, path.size() - suffix.size()))) return true;
    }
    return false;
}

}  // namespace

void CDownloadPathClaims::Clear() {
    loaded_ = false;
    listedIds_.clear();
    ownPaths_.clear();
    folders_.clear();
    savePaths_.clear();
}

void CDownloadPathClaims::Load(const ListedPaths& listed) {
    if (loaded_) return;
    for (auto& [id, path] : listed()) {
        listedIds_.insert(id);
        ownPaths_.insert(std::move(path));
    }
    loaded_ = true;
}

// A number never takes a name that another listed driver has as its own, so
// that driver still gets exactly its path when it comes. The numbers end: a
// folder holds finitely many files. The search starts past the numbers known
// to be claimed or another's own, which it would pass over unasked anyway; a
// number the task may not write is asked again for the next task, whose own
// earlier download may lie there.
std::wstring CDownloadPathClaims::FreeNumberedPath(FolderClaims& claims, const std::wstring& own,
                                                   const MayWrite& mayWrite) {
    int& open = claims.firstOpenNumber.try_emplace(own, 2).first->second;
    for (int number = open;; ++number) {
        std::wstring path = NumberedPath(own, number);
        if (claims.paths.contains(path) || ownPaths_.contains(path)) {
            if (number == open) ++open;
            continue;
        }
        if (mayWrite(path)) {
            claims.numberOf.emplace(path, number);
            return path;
        }
    }
}

void CDownloadPathClaims::GiveUp(FolderClaims& claims, const std::wstring& own, const std::wstring& path) {
    claims.paths.erase(path);
    const auto numbered = claims.numberOf.find(path);
    if (numbered == claims.numberOf.end()) return;
    if (auto open = claims.firstOpenNumber.find(own); open != claims.firstOpenNumber.end())
        open->second = std::min(open->second, numbered->second);
    claims.numberOf.erase(numbered);
}

std::wstring CDownloadPathClaims::Claim(int32_t taskId, const std::wstring& folder, const std::wstring& own,
                                        const ListedPaths& listed, const MayWrite& mayWrite) {
    Load(listed);
    if (!listedIds_.contains(taskId)) return own;
    FolderClaims& claims = folders_[FolderKey(folder)];
    if (auto held = claims.byTask.find(taskId); held != claims.byTask.end()) {
        if (mayWrite(held->second)) return held->second;
        // Something else was put there since: that file stays.
        GiveUp(claims, own, held->second);
        claims.byTask.erase(held);
    }
    // The task holds no path here now, so every held path is another's.
    const MayWrite free = [&](const std::wstring& path) {
        return !MeetsAHeldPath(claims.paths, path) && mayWrite(path);
    };
    const bool ownFree = !claims.paths.contains(own) && free(own);
    std::wstring path = ownFree ? own : FreeNumberedPath(claims, own, free);
    claims.paths.insert(path);
    claims.byTask.emplace(taskId, path);
    return path;
}

std::wstring CDownloadPathClaims::Find(int32_t taskId, const std::wstring& folder,
                                       const std::wstring& own) const {
    const auto claims = folders_.find(FolderKey(folder));
    if (claims == folders_.end()) return own;
    const auto held = claims->second.byTask.find(taskId);
    return held != claims->second.byTask.end() ? held->second : own;
}

void CDownloadPathClaims::SetSavePath(int32_t taskId, std::wstring path) {
    savePaths_.insert_or_assign(taskId, std::move(path));
}

std::optional<std::wstring> CDownloadPathClaims::SavePath(int32_t taskId) const {
    const auto path = savePaths_.find(taskId);
    if (path == savePaths_.end()) return std::nullopt;
    return path->second;
}
