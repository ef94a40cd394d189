// bench_numbered_names [runs]: lists of 3,000, 6,000 and 10,000 drivers that
// all clean to one save path (one category, no file name), each typed into
// the real main window (offscreen), every row ticked with "btn_allchoose" and
// "btn_driver_download" clicked. Each row after the first takes a numbered
// name. Prints, per list length, the median and the highest of the click's
// wall time (the window does not respond meanwhile) and of the window
// thread's CPU time in it.
//
// The download manager is given no download slot while the click runs, so
// no transfer competes with the window; the rows stay queued and are stopped
// before the next list.
#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/ProgramFramework.h"
#include "app/ProgramGlobals.h"
#include "app/mainwnd/DriverDownLoadFindAdapter.h"
#include "app/mainwnd/MainWnd.h"
#include "bench/BenchFigures.h"
#include "bench/BenchMainWindow.h"
#include "download/DownLoadCounters.h"
#include "download/DownLoadManager.h"
#include "download/DriverDb.h"
#include "os/UnicodeText.h"
#include "soui/SControls.h"
#include "soui/STestApi.h"
#include "tests/support/LocalService.h"
#include "tests/support/TempFolder.h"

using namespace SOUI;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRowCounts[] = {3000, 6000, 10000};

std::string ModelName(int rows) {
    return "Numbered " + std::to_string(rows);
}

// The sample systems and categories, and one model per list length whose
// drivers share a category and have no file name: every row's own save path
// is «model»/«system»/芯片组/_. Their address is one the service does not
// serve; no download runs here. Without empty fields the longest answer
// stays within the client's reply buffer.
bool WriteCatalogue(const fs::path& dir) {
    std::error_code ec;
    const fs::path samples = fs::read_symlink("/proc/self/exe", ec).parent_path() / "service-data";
    for (const char* name : {"oses.json", "parts.json"})
        if (ec || !fs::copy_file(samples / name, dir / name, ec)) return false;
    Json::Value models(Json::arrayValue);
    int category = 9950;
    for (int rows : kRowCounts) {
        Json::Value model;
        model["codeName"] = ModelName(rows);
        model["productLine"] = "Numbered";
        model["categoryid"] = std::to_string(category);
        model["productTreeId"] = std::to_string(category++);
        model["defaultOS"] = "42";
        model["omitEmptyFields"] = true;
        model["serials"] = Json::Value(Json::arrayValue);
        model["drivers"] = Json::Value(Json::arrayValue);
        for (int i = 0; i < rows; ++i) {
            Json::Value driver;
            driver["DriverName"] = "d" + std::to_string(i + 1);
            driver["PartID"] = "1";
            driver["FileName"] = "";
            driver["FileSize"] = "1";
            driver["FilePath"] = "/none";
            driver["OSIDs"].append("42");
            model["drivers"].append(driver);
        }
        models.append(model);
    }
    std::ofstream out(dir / "models.json");
    out << models;
    return static_cast<bool>(out);
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "bench_numbered_names: %s\n", why.c_str());
    return 1;
}

bool ButtonsEnabled(CMainWnd& wnd) {
    SWindow* button = wnd.FindChildByName(L"btn_allchoose");
    return button != nullptr && !button->IsDisabled();
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string loadAtStart = LoadAverage();
    pelltest::TempFolder temp("pell-numbered-bench-");
    if (!fs::create_directory(temp / "catalogue") || !WriteCatalogue(temp / "catalogue"))
        return Fail("cannot write the catalogue");
    pelltest::LocalService service((temp / "catalogue").string());
    ::setenv("PELLUCOR_SERVICE_URL", service.BaseUrl().c_str(), 1);
    ::setenv("PELLUCOR_CA_FILE", service.CertificateFile().c_str(), 1);

    test::MessageBoxAnswerer boxes;
    ProgramFramework framework;
    std::unique_ptr<CMainWnd> shown;
    if (const char* failed = ShowMainWindow(framework, shown)) return Fail(failed);
    CMainWnd& wnd = *shown;
    auto* tab = wnd.FindChildByName2<STabCtrl>(L"tab_main_op");
    SWindow* input = wnd.FindChildByName(L"edit_input_1");
    if (tab == nullptr || input == nullptr) return Fail("no query page");
    g_downLoadManager.SetMaxDownLoads(0);

    std::printf("numbered names benchmark: rows of one save path handed over by one click, %d runs each\n",
                runs);
    std::printf("machine: %ld processors, load average %s at the start\n", sysconf(_SC_NPROCESSORS_ONLN),
                loadAtStart.c_str());
    for (int rows : kRowCounts) {
        std::vector<double> wall, cpu;
        for (int run = 0; run < runs; ++run) {
            g_downLoadDir = (temp / ("Driver-" + std::to_string(rows) + "-" + std::to_string(run))).wstring();
            if (!test::PumpUntil([&] { return ButtonsEnabled(wnd); })) return Fail("the buttons stay grey");
            tab->SetCurSel(0);
            input->SetWindowTextW(os::Utf8ToWideLossy(ModelName(rows)).c_str());
            if (!test::Click(wnd, L"btn_driver_query")) return Fail("cannot click the query button");
            CDriverDownLoad_Find_Adapter* adapter = wnd.DownloadListAdapter();
            if (adapter == nullptr || adapter->getCount() != rows)
                return Fail("the query did not list " + std::to_string(rows) + " drivers");
            if (!test::Click(wnd, L"btn_allchoose")) return Fail("cannot click the select-all button");
            std::vector<DriverTask> tasks;
            adapter->CollectCheckedTasks(tasks);

            const double cpuStart = ThreadCpuMs();
            const auto start = Clock::now();
            if (!test::Click(wnd, L"btn_driver_download")) return Fail("cannot click the download button");
            wall.push_back(Ms(start, Clock::now()));
            cpu.push_back(ThreadCpuMs() - cpuStart);

            // Every row was handed a file of its own.
            std::set<std::wstring> paths;
            for (const DriverTask& task : tasks)
                if (auto path = wnd.downloadPaths.SavePath(task.id)) paths.insert(*path);
            if (g_startedDownLoads != rows || paths.size() != static_cast<size_t>(rows))
                return Fail("the click did not hand every row a file of its own");

            g_downLoadManager.StopAll();
            if (!test::PumpUntil([] { return g_activeDownLoads == 0; }, std::chrono::minutes(5)))
                return Fail("the stopped rows did not end");
            g_startedDownLoads = 0;
        }
        std::printf(
            "%6d rows: click median %9.2f ms  max %9.2f ms   window thread CPU median %9.2f ms  max %9.2f "
            "ms\n",
            rows, Median(wall), Max(wall), Median(cpu), Max(cpu));
    }
    std::printf("load average at the end: %s\n", LoadAverage().c_str());
    if (!boxes.Texts().empty())
        return Fail("a message box came up: " + os::WideToUtf8Lossy(boxes.Texts().front()));
    wnd.DestroyWindow();
    return 0;
}
