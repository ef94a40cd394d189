#pragma once
// Which file each listed driver writes. Two drivers can clean to one save
// path (two packages of a category both named "setup.exe"), in one list or
// in lists apart, or one's name can be the other's partial file ("x.exe" and
// "x.exe.part"): the first to be downloaded keeps its name and a later one
// gets a numbered name beside it, so neither takes the other's file. Claims
// are held per download folder, as long as the list stands: the user may
// change the folder while a list stands, and a name held in one folder says
// nothing about the files in another. A folder is known by what it is, not by
// its spelling (a link to it, "." or ".." in its path). Paths are below the
// download folder.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CDownloadPathClaims {
public:
    // Every listed task's id and own save path.
    using ListedPaths = std::function<std::vector<std::pair<int32_t, std::wstring>>()>;
    // Whether the task may write the file at a path: nothing lies there, or
    // its own earlier download does, and the side files beside it are free or
    // its own partial file.
    using MayWrite = std::function<bool(const std::wstring& path)>;

    // A new list starts with no claims and no saved files.
    void Clear();

    // The path the task writes in `folder`. A claim it holds there is kept
    // while the task may still write it (its partial file continues, its
    // finished file is written again); otherwise it is given up and a new
    // one made: `own` when no other task holds it or a path whose side file
    // it is or that is its side file there, and the task may write it; else
    // the first numbered name beside it that is free in the same way, that no
    // listed task has as its own and that the task may write. A task that is
    // not listed writes `own` and claims nothing. `listed` is asked once per
    // list.
    std::wstring Claim(int32_t taskId, const std::wstring& folder, const std::wstring& own,
                       const ListedPaths& listed, const MayWrite& mayWrite);

    // The task's claimed path in `folder`; `own` when it holds none there.
    std::wstring Find(int32_t taskId, const std::wstring& folder, const std::wstring& own) const;

    // The whole path the task's last download was handed, whatever folder
    // was current then; none before its first.
    void SetSavePath(int32_t taskId, std::wstring path);
    std::optional<std::wstring> SavePath(int32_t taskId) const;

private:
    struct FolderClaims {
        std::unordered_map<int32_t, std::wstring> byTask;
        std::unordered_set<std::wstring> paths;
        // By own path: every number below this one names a path claimed here
        // or a listed task's own, so the search for a free number starts here.
        std::unordered_map<std::wstring, int> firstOpenNumber;
        // The number of each numbered path claimed here; a claim given up
        // opens its number again.
        std::unordered_map<std::wstring, int> numberOf;
    };

    void Load(const ListedPaths& listed);
    std::wstring FreeNumberedPath(FolderClaims& claims, const std::wstring& own, const MayWrite& mayWrite);
    static void GiveUp(FolderClaims& claims, const std::wstring& own, const std::wstring& path);

    bool loaded_ = false;
    std::unordered_set<int32_t> listedIds_;
    // Paths some listed task has as its own: never handed out as a number.
    std::unordered_set<std::wstring> ownPaths_;
    // By folder, resolved and without repeated or trailing separators.
    std::unordered_map<std::wstring, FolderClaims> folders_;
    std::unordered_map<int32_t, std::wstring> savePaths_;
};
