// Download actions of the driver list; each request's file is the one the
// save-path rule, the list's claims and the files already on disk give its
// task.
#include <optional>
#include <utility>
#include <vector>

#include "app/CreateDirectoryTree.h"
#include "app/mainwnd/DownloadPath.h"
#include "app/mainwnd/DriverDownLoadFindAdapter.h"
#include "app/mainwnd/MainWnd.h"
#include "download/DownLoadCounters.h"
#include "download/DownLoadManager.h"
#include "download/DriverDb.h"
#include "download/PendingDownLoad.h"
#include "download/StringConverter.h"
#include "os/DirectoryTree.h"
#include "os/DownloadOrigin.h"
#include "os/DownloadSideFiles.h"
#include "os/FileManager.h"
#include "os/ModulePath.h"
#include "os/PathExists.h"
#include "soui/SMessageBox.h"

using namespace SOUI;

namespace {

enum class Action { Enqueue, Pause, Resume, Stop };

DownloadPathParts PathPartsOf(const DriverTask& task) {
    return {g_stringConverter.MultiByteToWide(task.modelCode), g_stringConverter.MultiByteToWide(task.osName),
            std::wstring(task.category.c_str(), static_cast<size_t>(task.category.GetLength())),
            g_stringConverter.MultiByteToWide(task.fileName)};
}

// The task's own file below the download folder, as the save-path rule gives it.
std::wstring OwnSubpath(const DriverTask& task) {
    return DownloadSubpath(PathPartsOf(task));
}

std::vector<std::pair<int32_t, std::wstring>> ListedSubpaths(const CDriverDownLoad_Find_Adapter* adapter) {
    std::vector<std::pair<int32_t, std::wstring>> paths;
    if (adapter == nullptr) return paths;
    paths.reserve(adapter->Tasks().size());
    for (const DriverTask& task : adapter->Tasks()) paths.emplace_back(task.id, OwnSubpath(task));
    return paths;
}

std::wstring UnderDownloadDir(const std::wstring& subpath) {
    return g_downLoadDir + os::kPathSeparator + subpath;
}

// The user's folder keeps downloads between lists and runs: a file there is
// replaced only by a new download of the same driver (the same address). A
// file of another driver, or of unknown origin (put there by hand, by another
// program, or on a file system that keeps no mark), stays, and so does
// anything at the names of the engine's side files that is not this
// driver's partial file. The engine keeps to the same rule where it puts the
// file in place; here it chooses a name that the download can take.
bool MayWriteFile(const std::wstring& path, const std::string& url) {
    return (!os::EntryExists(path) || os::DownloadOrigin(path) == url) && os::SideFilesFree(path, url);
}

// A download or retry takes its file in the folder that is current now. The
// other actions name the task the manager already holds, and it goes on in
// the file it began; they only make that file's folder again.
std::wstring SavePathFor(CMainWnd& wnd, const DriverTask& task, Action action) {
    if (action != Action::Enqueue) {
        if (std::optional<std::wstring> saved = wnd.downloadPaths.SavePath(task.id)) {
            CreateDirectoryTree(wnd, FolderOf(*saved));
            return *saved;
        }
    }
    std::wstring path = wnd.BuildDownloadPath(task);
    wnd.downloadPaths.SetSavePath(task.id, path);
    return path;
}

PendingDownLoad RequestFor(CMainWnd& wnd, const DriverTask& task, Action action) {
    PendingDownLoad request;
    request.kind = task.kind;
    request.taskId = task.id;
    request.size = task.size;
    request.url = task.url;
    request.savePath = SavePathFor(wnd, task, action);
    return request;
}

// A queued request is counted before it is handed over: the dispatcher takes
// an ended download off the count but never below 0, so an end it saw first
// would be lost and the count stay one high for good.
void Hand(CMainWnd& wnd, const DriverTask& task, Action action) {
    const PendingDownLoad request = RequestFor(wnd, task, action);
    switch (action) {
        case Action::Enqueue:
            g_downLoadManager.Enqueue(request);
            break;
        case Action::Pause:
            g_downLoadManager.Pause(request);
            break;
        case Action::Resume:
            g_downLoadManager.Resume(request);
            break;
        case Action::Stop:
            g_downLoadManager.Stop(request);
            break;
    }
}

}  // namespace

void CMainWnd::OnBtnDownload() {
    std::vector<DriverTask> tasks;
    if (CDriverDownLoad_Find_Adapter* adapter = DownloadListAdapter()) adapter->CollectCheckedTasks(tasks);
    for (const DriverTask& task : tasks) {
        ++g_activeDownLoads;
        ++g_startedDownLoads;
        Hand(*this, task, Action::Enqueue);
    }
    if (tasks.empty()) SMessageBox(nullptr, L"请选择需要下载的驱动!", L"", MB_OK, 100);
}

bool CMainWnd::StartItemDownload(DriverTask task) {
    ++g_activeDownLoads;
    ++g_startedDownLoads;
    Hand(*this, task, Action::Enqueue);
    return true;
}

bool CMainWnd::RetryItemDownload(DriverTask task) {
    ++g_activeDownLoads;
    Hand(*this, task, Action::Enqueue);
    return true;
}

bool CMainWnd::StopItemDownload(DriverTask task) {
    Hand(*this, task, Action::Stop);
    if (g_startedDownLoads > 0) --g_startedDownLoads;
    return true;
}

bool CMainWnd::PauseItemDownload(DriverTask task) {
    Hand(*this, task, Action::Pause);
    return true;
}

bool CMainWnd::ResumeItemDownload(DriverTask task) {
    Hand(*this, task, Action::Resume);
    return true;
}

// The file the row's download was saved in, wherever the folder is now. Once
// the user has moved or deleted it, the row's own file at its path in the
// current folder, known by its mark; else the folder it was saved in, or the
// nearest one of it left. A file that may be another driver's is never shown.
bool CMainWnd::OpenDownloadFolder(DriverTask task) {
    const std::optional<std::wstring> saved = downloadPaths.SavePath(task.id);
    if (saved && os::EntryExists(*saved)) {
        os::ShowInFileManager(*saved);
        return true;
    }
    const std::wstring current =
        UnderDownloadDir(downloadPaths.Find(task.id, g_downLoadDir, OwnSubpath(task)));
    if (os::DownloadOrigin(current) == task.url) {
        os::ShowInFileManager(current);
        return true;
    }
    os::ShowInFileManager(os::NearestExistingFolder(saved.value_or(current)));
    return true;
}

std::wstring CMainWnd::BuildDownloadPath(const DriverTask& task) {
    const std::wstring path = UnderDownloadDir(downloadPaths.Claim(
        task.id, g_downLoadDir, OwnSubpath(task), [this] { return ListedSubpaths(DownloadListAdapter()); },
        [&task](const std::wstring& subpath) { return MayWriteFile(UnderDownloadDir(subpath), task.url); }));
    CreateDirectoryTree(*this, FolderOf(path));
    return path;
}
