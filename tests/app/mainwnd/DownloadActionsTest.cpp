// The download actions of the driver list, clicked on the real window, with
// the real engine against the local service.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "soui/SMessageBox.h"
#include "tests/app/DownloadWindowSupport.h"
#include "tests/support/BrowserRecorder.h"
#include "tests/support/PartialFileHeld.h"
#include "tests/support/ServedFile.h"
#include "tests/support/UserAttributes.h"

using namespace SOUI;

namespace apptest {
namespace {

namespace fs = std::filesystem;

constexpr auto kDownloadTime = std::chrono::seconds(120);

class DownloadActions : public DownloadWindowTest {
protected:
    std::vector<std::string> FileRequests() {
        std::vector<std::string> names;
        for (const auto& request : Service().Log())
            if (request.path.rfind("/files/", 0) == 0) names.push_back(request.path.substr(7));
        return names;
    }
    bool ServedExactly(int position) {
        const DriverTask& task = tasks.at(static_cast<size_t>(position));
        return pelltest::FileSha256(Saved(position).string()) ==
               pelltest::ServedFileSha256(task.fileName, static_cast<uint64_t>(task.size));
    }
    bool WaitForState(int position, int32_t state) {
        return test::PumpUntil([&] { return State(position) == state; }, kDownloadTime);
    }
    bool WaitForPage(int position, int page) {
        return test::PumpUntil([&] { return Page(position) == page; }, kDownloadTime);
    }
    // The file "打开目录" shows for each finished row given, in that order.
    std::vector<std::string> ShownFiles(const std::vector<int>& positions) {
        // The recorder changes the environment, which the start-up worker
        // reads as it starts its child processes: it must be done first.
        if (!test::PumpUntil([&] { return !Wnd().infoWorker.IsRunning(); })) return {};
        BrowserRecorder fileManager("PELLUCOR_FILE_MANAGER");
        for (int position : positions)
            if (!ClickItem(position, L"dirverfind_download_item_btn_complete")) return {};
        return fileManager.WaitForOpened(positions.size());
    }
};

TEST_F(DownloadActions, NothingToDownloadIsSaidAndStartsNothing) {
    ASSERT_EQ(tasks.size(), 6u);
    {
        test::MessageBoxAnswerer answers;
        ASSERT_TRUE(test::Click(Wnd(), L"btn_driver_download"));
        EXPECT_EQ(answers.Texts(), std::vector<std::wstring>{L"请选择需要下载的驱动!"});
    }
    EXPECT_EQ(g_activeDownLoads.load(), 0);
    EXPECT_EQ(g_startedDownLoads, 0);
    test::Pump(std::chrono::milliseconds(300));
    EXPECT_TRUE(FileRequests().empty());
}

TEST_F(DownloadActions, CheckedItemsGoInListOrderAndCountOnceEach) {
    Service().SetMode("files", "rate", "32768");
    for (int position : {4, 0, 2}) Tick(position);
    // One more start is let through only once the request before it has
    // reached the service, so the service sees them in the order they were
    // handed over however long each takes to arrive.
    g_downLoadManager.SetMaxDownLoads(1);
    ASSERT_TRUE(test::Click(Wnd(), L"btn_driver_download"));
    EXPECT_EQ(g_activeDownLoads.load(), 3);
    EXPECT_EQ(g_startedDownLoads, 3);
    for (size_t seen = 1; seen <= 3; ++seen) {
        ASSERT_TRUE(test::PumpUntil([&] { return FileRequests().size() == seen; }, kDownloadTime)) << seen;
        g_downLoadManager.SetMaxDownLoads(static_cast<int32_t>(seen) + 1);
    }
    EXPECT_EQ(FileRequests(),
              (std::vector<std::string>{tasks[0].fileName, tasks[2].fileName, tasks[4].fileName}));

    // The same three, still ticked, are no longer to be started (the button
    // itself is greyed while downloads run, so the handler is called).
    test::MessageBoxAnswerer answers;
    Wnd().OnBtnDownload();
    EXPECT_EQ(answers.Texts(), std::vector<std::wstring>{L"请选择需要下载的驱动!"});
    EXPECT_EQ(g_startedDownLoads, 3);
}

TEST_F(DownloadActions, RetryCountsOnlyAsActiveAndStopNeverTakesTheStartedCountBelowZero) {
    Service().SetMode("files", "rate", "32768");
    Wnd().RetryItemDownload(tasks[1]);
    EXPECT_EQ(g_activeDownLoads.load(), 1);
    EXPECT_EQ(g_startedDownLoads, 0);
    Wnd().StopItemDownload(tasks[1]);
    EXPECT_EQ(g_startedDownLoads, 0);
    Wnd().StartItemDownload(tasks[1]);
    EXPECT_EQ(g_startedDownLoads, 1);
    Wnd().StopItemDownload(tasks[1]);
    EXPECT_EQ(g_startedDownLoads, 0);
    // The dispatcher takes the stopped downloads off the active count.
    EXPECT_TRUE(test::PumpUntil([] { return g_activeDownLoads == 0; }));
}

TEST_F(DownloadActions, SixAtOnceLandByteExactWhereTheSavePathSays) {
    ASSERT_TRUE(test::Click(Wnd(), L"btn_allchoose"));
    ASSERT_TRUE(test::Click(Wnd(), L"btn_driver_download"));
    EXPECT_EQ(g_startedDownLoads, 6);
    for (int position = 0; position < 6; ++position) {
        ASSERT_TRUE(WaitForPage(position, 4)) << position;
        EXPECT_TRUE(ServedExactly(position)) << position;
    }
    EXPECT_TRUE(test::PumpUntil([] { return g_activeDownLoads == 0; }));
}

TEST_F(DownloadActions, PauseShowsNoSpeedAndResumeContinuesWithARange) {
    Service().SetMode("files", "rate", "65536");
    ASSERT_TRUE(ClickItem(1, L"dirverfind_download_item_btn_st"));
    ASSERT_TRUE(WaitForPage(1, 2));
    ASSERT_TRUE(test::PumpUntil([&] {
        return fs::exists(Saved(1).string() + ".part") && fs::file_size(Saved(1).string() + ".part") > 0;
    }));
    ASSERT_TRUE(ClickItem(1, L"dirverfind_download_item_btn_pause"));
    ASSERT_TRUE(WaitForPage(1, 3));
    EXPECT_EQ(TextOf(Item(1)->FindChildByName(L"text_item_download_speed_2")), L"0B/S");

    Service().ResetLog();
    Service().SetMode("files", "rate", "");
    ASSERT_TRUE(ClickItem(1, L"dirverfind_download_item_btn_run"));
    ASSERT_TRUE(WaitForPage(1, 4));
    EXPECT_TRUE(ServedExactly(1));
    const auto requests = Service().Log("/files/" + tasks[1].fileName);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().Header("Range").rfind("bytes=", 0), 0u) << requests.back().Header("Range");
}

TEST_F(DownloadActions, StopReturnsTheItemToItsStartAndLeavesNoFile) {
    Service().SetMode("files", "rate", "32768");
    ASSERT_TRUE(ClickItem(3, L"dirverfind_download_item_btn_st"));
    ASSERT_TRUE(WaitForPage(3, 2));
    ASSERT_TRUE(ClickItem(3, L"dirverfind_download_item_btn_pause"));
    ASSERT_TRUE(WaitForPage(3, 3));
    // The pause shows at once; the engine writes in the folder until it has
    // confirmed it.
    ASSERT_TRUE(test::PumpUntil([] { return DownLoadManagerProbe::TransfersEnded(g_downLoadManager); },
                                kDownloadTime));
    // Stop makes the file's folder again, as pause and resume do.
    fs::remove_all(Saved(3).parent_path());
    ASSERT_TRUE(ClickItem(3, L"dirverfind_download_item_btn_close_4"));
    ASSERT_TRUE(WaitForPage(3, 0));
    EXPECT_TRUE(fs::is_directory(Saved(3).parent_path()));
    EXPECT_FALSE(fs::exists(Saved(3)));
    EXPECT_EQ(g_startedDownLoads, 0);
    EXPECT_TRUE(test::PumpUntil([] { return g_activeDownLoads == 0; }));
}

TEST_F(DownloadActions, ADroppedConnectionFailsAndRetryCompletesIt) {
    Service().SetMode("files", "drop-after", "100000");
    ASSERT_TRUE(ClickItem(0, L"dirverfind_download_item_btn_st"));
    ASSERT_TRUE(WaitForPage(0, 5));
    EXPECT_FALSE(fs::exists(Saved(0)));
    Service().SetMode("files", "drop-after", "");
    ASSERT_TRUE(ClickItem(0, L"dirverfind_download_item_btn_retry"));
    ASSERT_TRUE(WaitForPage(0, 4));
    EXPECT_TRUE(ServedExactly(0));
}

TEST_F(DownloadActions, AMissingFileFailsAndLeavesNothing) {
    Service().SetMode("files", "not-found", "1");
    ASSERT_TRUE(ClickItem(2, L"dirverfind_download_item_btn_st"));
    ASSERT_TRUE(WaitForPage(2, 5));
    for (const auto& entry : fs::recursive_directory_iterator(root))
        EXPECT_TRUE(entry.is_directory()) << entry.path();
}

TEST_F(DownloadActions, OpenFolderShowsTheSavedFile) {
    ASSERT_TRUE(ClickItem(5, L"dirverfind_download_item_btn_st"));
    ASSERT_TRUE(WaitForPage(5, 4));
    EXPECT_EQ(ShownFiles({5}), std::vector<std::string>{Saved(5).string()});
}

// File names that climb, split or hold control characters: each download
// lands whole under the download folder and nothing is written elsewhere.
class DownloadOddNames : public DownloadActions {
protected:
    const wchar_t* Model() const override { return kOddNamesModel; }
};

TEST_F(DownloadOddNames, EveryFileLandsWholeUnderTheDownloadFolder) {
    ASSERT_EQ(tasks.size(), 5u);
    ASSERT_TRUE(test::Click(Wnd(), L"btn_allchoose"));
    ASSERT_TRUE(test::Click(Wnd(), L"btn_driver_download"));
    for (int position = 0; position < 5; ++position) {
        ASSERT_TRUE(WaitForPage(position, 4)) << tasks[static_cast<size_t>(position)].fileName;
        EXPECT_TRUE(ServedExactly(position)) << tasks[static_cast<size_t>(position)].fileName;
    }
    const fs::path folder = root / "Driver";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const fs::path relative = entry.path().lexically_relative(folder);
        EXPECT_FALSE(relative.empty() || *relative.begin() == "..") << entry.path();
    }
    EXPECT_EQ(files, 5);
}

// A model name of 100 Chinese characters (300 bytes) with two drivers of one
// category whose file names, 100 characters and ".exe", differ only after
// their 90th character, and a third driver in a category of its own.
class DownloadLongNames : public DownloadActions {
protected:
    static std::wstring Repeat(const std::wstring& unit, size_t characters) {
        std::wstring text;
        while (text.size() < characters) text += unit;
        return text.substr(0, characters);
    }
    const std::wstring model = Repeat(L"超长型号名称样例", 100);
    const wchar_t* Model() const override { return model.c_str(); }
};

// Every part is cut to fit the file system (the folder to 255 bytes, the file
// names to 233 bytes and ".exe"); the two names that cut alike are told apart
// by a number, and each file holds its own driver's bytes.
TEST_F(DownloadLongNames, EveryFileLandsByteExactInPartsCutToFit) {
    ASSERT_EQ(tasks.size(), 3u);
    ASSERT_TRUE(test::Click(Wnd(), L"btn_allchoose"));
    ASSERT_TRUE(test::Click(Wnd(), L"btn_driver_download"));
    std::set<fs::path> saved;
    for (int position = 0; position < 3; ++position) {
        ASSERT_TRUE(WaitForPage(position, 4)) << position;
        EXPECT_TRUE(ServedExactly(position)) << position;
        saved.insert(Saved(position));
    }
    const fs::path folder = root / "Driver" / os::WideToUtf8Lossy(model.substr(0, 85)) / "Windows 11 64位";
    const std::string cutName = os::WideToUtf8Lossy(Repeat(L"芯片组驱动程序安装包", 77));
    EXPECT_EQ(saved, (std::set<fs::path>{folder / "芯片组" / (cutName + ".exe"),
                                         folder / "芯片组" / (cutName + " (2).exe"),
                                         folder / "显卡" / "readme.txt"}));
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) files += entry.is_regular_file();
    EXPECT_EQ(files, 3u);
}

// A download folder so deep that the file's path passes the system's limit:
// the row fails as any download that cannot write its file, and nothing is
// written.
TEST_F(DownloadLongNames, APathPastTheSystemsLimitFailsTheRow) {
    fs::path deep = root / "Driver";
    for (int level = 0; level < 15; ++level) deep /= std::string(250, 'd');
    g_downLoadDir = deep.wstring();
    ASSERT_TRUE(ClickItem(0, L"dirverfind_download_item_btn_st"));
    ASSERT_TRUE(WaitForPage(0, 5));
    for (const auto& entry : fs::recursive_directory_iterator(root))
        EXPECT_TRUE(entry.is_directory()) << entry.path();
}

// Two packages of one category both named "setup.exe", a third whose own name
// is "setup (2).exe", and ".." and "." in the categories ".." and "/", which
// clean to one save path: whatever the order, each finished row's file holds
// its own driver's bytes and none is replaced by another's.
class DownloadTwinFiles : public DownloadActions {
protected:
    const wchar_t* Model() const override { return kTwinFilesModel; }

    struct Served {
        std::string name;
        uint64_t size;
    };
    // What the service sends for each position (the second "setup.exe" comes
    // from an address of its own).
    std::vector<Served> served{{"setup.exe", 98304},
                               {"twint2_engine_setup.exe", 81920},
                               {"setup (2).exe", 65536},
                               {"..", 1000},
                               {".", 1500}};

    // A download folder of the test's: "" is the one the list begins in,
    // others are beside it.
    fs::path Folder(const std::string& folder) {
        return folder.empty() ? root / "Driver" : root / folder / "Driver";
    }
    fs::path In(const std::string& folder, const std::string& subpath) {
        return Folder(folder) / os::WideToUtf8Lossy(Model()) / "Windows 11 64位" / subpath;
    }
    fs::path Under(const std::string& subpath) { return In("", subpath); }
    std::string ServedSha(int position) {
        const Served& file = served.at(static_cast<size_t>(position));
        return pelltest::ServedFileSha256(file.name, file.size);
    }
    size_t FilesUnder(const fs::path& path) {
        size_t files = 0;
        if (fs::exists(path))
            for (const auto& entry : fs::recursive_directory_iterator(path)) files += entry.is_regular_file();
        return files;
    }
    static constexpr char kHandMade[] = "the user's own setup, not a download";
    void PutByHand(const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << kHandMade;
    }

    // The row's percentage as the task list holds it.
    int32_t Progress(int position) {
        int32_t index = 0;
        DriverTask task;
        return g_driverTaskList.FindById(tasks.at(static_cast<size_t>(position)).id, index, task)
                   ? task.progress
                   : -1;
    }
    // Waits until the row's download has finished or failed and the row
    // shows it; the page shown, -1 when it did not end.
    int WaitForEnd(int position) {
        const auto ended = [&] {
            return State(position) == TASK_COMPLETED || State(position) == TASK_FAILED;
        };
        if (!test::PumpUntil(ended, kDownloadTime)) return -1;
        const int page = State(position) == TASK_COMPLETED ? 4 : 5;
        return WaitForPage(position, page) ? page : -1;
    }
    // Clicks the row's button, waits until the click has reached the task
    // (a retried row is failed until then) and then until it ends.
    int RunToEnd(int position, const wchar_t* button) {
        const int32_t before = State(position);
        if (!ClickItem(position, button)) return -1;
        if (!test::PumpUntil([&] { return State(position) != before; }, kDownloadTime)) return -1;
        return WaitForEnd(position);
    }
    // Starts the row slowly enough that the button given (pause or cancel)
    // comes long before the end, and waits until the row shows the page
    // given and the engine has written what it holds.
    void StartSlowlyThen(int position, const wchar_t* button, int page) {
        Service().SetMode("files", "rate", "4096");
        ASSERT_TRUE(ClickItem(position, L"dirverfind_download_item_btn_st"));
        ASSERT_TRUE(test::PumpUntil([&] { return Progress(position) >= 5; }, kDownloadTime));
        ASSERT_TRUE(ClickItem(position, button));
        ASSERT_TRUE(WaitForPage(position, page));
        ASSERT_TRUE(test::PumpUntil([] { return DownLoadManagerProbe::TransfersEnded(g_downLoadManager); },
                                    kDownloadTime));
        Service().SetMode("files", "rate", "");
    }
    // The row's last download asked once, for the rest of its partial file.
    void ExpectContinuedWithARange(int position) {
        const auto requests = Service().Log("/files/" + served.at(static_cast<size_t>(position)).name);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].Header("Range").rfind("bytes=", 0), 0u) << requests[0].Header("Range");
        EXPECT_NE(requests[0].Header("Range"), "bytes=0-");
    }

    // Each file given holds the bytes of the driver at its position, and
    // there is no other file anywhere.
    void ExpectFiles(const std::map<std::string, int>& positions) {
        for (const auto& [subpath, position] : positions)
            EXPECT_EQ(pelltest::FileSha256(Under(subpath).string()), ServedSha(position))
                << position << " " << subpath;
        EXPECT_EQ(FilesUnder(root), positions.size());
    }
    // Ticks every row, downloads them and waits until each has finished.
    void DownloadAllToEnd() {
        // The list's buttons stay grey until the timer has seen earlier
        // downloads end.
        ASSERT_TRUE(test::PumpUntil([&] { return !Wnd().FindChildByName(L"btn_allchoose")->IsDisabled(); }));
        ASSERT_TRUE(test::Click(Wnd(), L"btn_allchoose"));
        ASSERT_TRUE(test::Click(Wnd(), L"btn_driver_download"));
        for (int position = 0; position < static_cast<int>(tasks.size()); ++position)
            ASSERT_EQ(WaitForEnd(position), 4) << position;
    }
    // Every row given finished, each with its own bytes in the file given,
    // and no other file anywhere.
    void ExpectOwnFiles(const std::map<int, std::string>& subpaths) {
        std::map<std::string, int> positions;
        for (const auto& [position, subpath] : subpaths) {
            EXPECT_EQ(Page(position), 4) << position;
            positions.emplace(subpath, position);
        }
        ExpectFiles(positions);
    }
};

TEST_F(DownloadTwinFiles, StartedTogetherEachLandsInAFileOfItsOwn) {
    ASSERT_EQ(tasks.size(), 5u);
    ASSERT_NO_FATAL_FAILURE(DownloadAllToEnd());
    ExpectOwnFiles({{0, "芯片组/setup.exe"},
                    {1, "芯片组/setup (3).exe"},
                    {2, "芯片组/setup (2).exe"},
                    {3, "_/_"},
                    {4, "_/_ (2)"}});
}

TEST_F(DownloadTwinFiles, OneAfterTheOtherTheLaterIsNumberedAndListedAgainEachWritesItsOwnFile) {
    ASSERT_EQ(tasks.size(), 5u);
    for (int position : {1, 0, 2, 4, 3})
        ASSERT_EQ(RunToEnd(position, L"dirverfind_download_item_btn_st"), 4) << position;
    const std::map<int, std::string> files{{1, "芯片组/setup.exe"},
                                           {0, "芯片组/setup (3).exe"},
                                           {2, "芯片组/setup (2).exe"},
                                           {4, "_/_"},
                                           {3, "_/_ (2)"}};
    ExpectOwnFiles(files);
    // The same drivers listed again: each finds its own earlier file by the
    // mark on it and writes that file again, with no numbered copy of itself.
    if (!pelltest::KeepsUserAttributes(root)) GTEST_SKIP() << "the test folder keeps no file marks";
    Query(Wnd(), Model());
    tasks = ListedTasks(Wnd());
    ASSERT_EQ(tasks.size(), 5u);
    ASSERT_NO_FATAL_FAILURE(DownloadAllToEnd());
    ExpectOwnFiles(files);
}

TEST_F(DownloadTwinFiles, ARetryAfterTheOtherFinishedKeepsBothAndEachRowShowsItsOwnFile) {
    Service().SetMode("files", "not-found", "1");
    ASSERT_EQ(RunToEnd(1, L"dirverfind_download_item_btn_st"), 5);
    Service().SetMode("files", "not-found", "");
    ASSERT_EQ(RunToEnd(0, L"dirverfind_download_item_btn_st"), 4);
    ASSERT_EQ(RunToEnd(1, L"dirverfind_download_item_btn_retry"), 4);
    ExpectOwnFiles({{1, "芯片组/setup.exe"}, {0, "芯片组/setup (3).exe"}});
    EXPECT_EQ(ShownFiles({0, 1}), (std::vector<std::string>{Under("芯片组/setup (3).exe").string(),
                                                            Under("芯片组/setup.exe").string()}));
}

// The user's folder keeps downloads between lists and runs: a driver's
// finished file from an earlier list stays when another driver of the same
// file name is downloaded in a later one.
TEST_F(DownloadTwinFiles, AFinishedFileOfAnEarlierListIsKept) {
    ASSERT_EQ(RunToEnd(1, L"dirverfind_download_item_btn_st"), 4);
    Query(Wnd(), Model());
    tasks = ListedTasks(Wnd());
    ASSERT_EQ(tasks.size(), 5u);
    ASSERT_EQ(RunToEnd(0, L"dirverfind_download_item_btn_st"), 4);
    ExpectFiles({{"芯片组/setup.exe", 1}, {"芯片组/setup (3).exe", 0}});
    EXPECT_EQ(ShownFiles({0}), std::vector<std::string>{Under("芯片组/setup (3).exe").string()});
}

// The same across a restart of the program; and a download paused before the
// restart, in a numbered file, continues there with a range request.
TEST_F(DownloadTwinFiles, AfterARestartAnEarlierFileIsKeptAndAPausedDownloadContinues) {
    ASSERT_EQ(RunToEnd(1, L"dirverfind_download_item_btn_st"), 4);
    ASSERT_NO_FATAL_FAILURE(StartSlowlyThen(0, L"dirverfind_download_item_btn_pause", 3));
    ASSERT_TRUE(fs::exists(Under("芯片组/setup (3).exe.part")));
    ASSERT_GT(fs::file_size(Under("芯片组/setup (3).exe.part")), 0u);

    ReopenWindow();
    ASSERT_EQ(tasks.size(), 5u);
    Service().ResetLog();
    ASSERT_EQ(RunToEnd(0, L"dirverfind_download_item_btn_st"), 4);
    ExpectContinuedWithARange(0);
    ExpectFiles({{"芯片组/setup.exe", 1}, {"芯片组/setup (3).exe", 0}});
}

// A file the program cannot tell the origin of (here written by hand) is the
// user's: it stays byte for byte and the download lands beside it.
TEST_F(DownloadTwinFiles, AFileOfUnknownOriginIsKeptAndTheDownloadLandsBesideIt) {
    PutByHand(Under("芯片组/setup.exe"));
    ASSERT_EQ(RunToEnd(0, L"dirverfind_download_item_btn_st"), 4);
    std::ifstream kept(Under("芯片组/setup.exe"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), kHandMade);
    EXPECT_EQ(pelltest::FileSha256(Under("芯片组/setup (3).exe").string()), ServedSha(0));
    EXPECT_EQ(ShownFiles({0}), std::vector<std::string>{Under("芯片组/setup (3).exe").string()});
}

// A file put at the row's path while its download runs stays byte for byte:
// the download ends failed and leaves nothing of its own, and its retry lands
// beside that file.
TEST_F(DownloadTwinFiles, AFilePutAtThePathWhileTheDownloadRunsIsKeptAndTheRetryLandsBesideIt) {
    Service().SetMode("files", "rate", "4096");
    ASSERT_TRUE(ClickItem(0, L"dirverfind_download_item_btn_st"));
    ASSERT_TRUE(test::PumpUntil([&] { return Progress(0) >= 5; }, kDownloadTime));
    PutByHand(Under("芯片组/setup.exe"));
    Service().SetMode("files", "rate", "");
    ASSERT_EQ(WaitForEnd(0), 5);
    EXPECT_EQ(FilesUnder(root), 1u);
    ASSERT_EQ(RunToEnd(0, L"dirverfind_download_item_btn_retry"), 4);
    std::ifstream kept(Under("芯片组/setup.exe"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), kHandMade);
    EXPECT_EQ(pelltest::FileSha256(Under("芯片组/setup (3).exe").string()), ServedSha(0));
    EXPECT_EQ(FilesUnder(root), 2u);
}

// "x.exe" and "x.exe.part": the second driver's own name is the partial file
// of the first. Whatever the order, each finishes with its own bytes in a file
// of its own.
class DownloadSideFiles : public DownloadTwinFiles {
protected:
    DownloadSideFiles() { served = {{"x.exe", 98304}, {"x.exe.part", 81920}}; }
    const wchar_t* Model() const override { return kSideFilesModel; }

public:
    void PartThenExe() {
        ASSERT_EQ(RunToEnd(1, L"dirverfind_download_item_btn_st"), 4);
        ASSERT_EQ(RunToEnd(0, L"dirverfind_download_item_btn_st"), 4);
    }
    void ExeThenPart() {
        ASSERT_EQ(RunToEnd(0, L"dirverfind_download_item_btn_st"), 4);
        ASSERT_EQ(RunToEnd(1, L"dirverfind_download_item_btn_st"), 4);
    }
    void Together() { DownloadAllToEnd(); }
    // One row runs slowly; the other starts, is paused, waits until the first
    // has finished and then continues.
    void Interleaved(int running, int paused) {
        Service().SetMode("files", "rate", "4096");
        ASSERT_TRUE(ClickItem(running, L"dirverfind_download_item_btn_st"));
        ASSERT_TRUE(test::PumpUntil([&] { return Progress(running) >= 5; }, kDownloadTime));
        ASSERT_TRUE(ClickItem(paused, L"dirverfind_download_item_btn_st"));
        ASSERT_TRUE(test::PumpUntil([&] { return Progress(paused) >= 5; }, kDownloadTime));
        ASSERT_TRUE(ClickItem(paused, L"dirverfind_download_item_btn_pause"));
        ASSERT_TRUE(WaitForPage(paused, 3));
        ASSERT_TRUE(test::PumpUntil([&] { return !pelltest::PartialFileHeld(Saved(paused).string()); },
                                    kDownloadTime));
        Service().SetMode("files", "rate", "");
        ASSERT_EQ(WaitForEnd(running), 4);
        ASSERT_TRUE(ClickItem(paused, L"dirverfind_download_item_btn_run"));
        ASSERT_EQ(WaitForEnd(paused), 4);
    }
    void PartRunsWhileExePauses() { Interleaved(1, 0); }
    void ExeRunsWhilePartPauses() { Interleaved(0, 1); }
};

struct SideFilesCase {
    const char* name;
    void (DownloadSideFiles::*run)();
    std::map<int, std::string> files;  // each row's file
};

void PrintTo(const SideFilesCase& given, std::ostream* out) {
    *out << given.name;
}

class DownloadSideFilesInAnyOrder : public DownloadSideFiles,
                                    public ::testing::WithParamInterface<SideFilesCase> {};

// The first to be handed over keeps its own name; the other is numbered, since
// its file or its partial file would lie where the first one's lies.
TEST_P(DownloadSideFilesInAnyOrder, EachFinishesWithItsOwnBytes) {
    ASSERT_EQ(tasks.size(), 2u);
    ASSERT_NO_FATAL_FAILURE((this->*GetParam().run)());
    ExpectOwnFiles(GetParam().files);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, DownloadSideFilesInAnyOrder,
    ::testing::Values(SideFilesCase{"PartThenExe",
                                    &DownloadSideFiles::PartThenExe,
                                    {{1, "芯片组/x.exe.part"}, {0, "芯片组/x (2).exe"}}},
                      SideFilesCase{"ExeThenPart",
                                    &DownloadSideFiles::ExeThenPart,
                                    {{0, "芯片组/x.exe"}, {1, "芯片组/x.exe (2).part"}}},
                      SideFilesCase{"Together",
                                    &DownloadSideFiles::Together,
                                    {{0, "芯片组/x.exe"}, {1, "芯片组/x.exe (2).part"}}},
                      SideFilesCase{"PartRunsWhileExePauses",
                                    &DownloadSideFiles::PartRunsWhileExePauses,
                                    {{1, "芯片组/x.exe.part"}, {0, "芯片组/x (2).exe"}}},
                      SideFilesCase{"ExeRunsWhilePartPauses",
                                    &DownloadSideFiles::ExeRunsWhilePartPauses,
                                    {{0, "芯片组/x.exe"}, {1, "芯片组/x.exe (2).part"}}}),
    [](const ::testing::TestParamInfo<SideFilesCase>& info) { return std::string(info.param.name); });

// The user changes the download folder while the list stands.
class DownloadFolderChange : public DownloadTwinFiles {
protected:
    // As the settings dialog leaves it after 更改 and 确定.
    void UseFolder(const std::string& folder) { g_downLoadDir = Folder(folder).wstring(); }
    void FailOnce(int position) {
        Service().SetMode("files", "not-found", "1");
        ASSERT_EQ(RunToEnd(position, L"dirverfind_download_item_btn_st"), 5);
        Service().SetMode("files", "not-found", "");
    }

public:
    // Row 0's earlier actions, in the folder its download then goes to or
    // in another; each leaves a file at row 0's own path in that folder that
    // is not row 0's.
    void StoppedThenFolderChanged() {
        ASSERT_NO_FATAL_FAILURE(StartSlowlyThen(0, L"dirverfind_download_item_btn_close_3", 0));
        UseFolder("X");
        PutByHand(In("X", "芯片组/setup.exe"));
    }
    void FailedThenFolderChanged() {
        ASSERT_NO_FATAL_FAILURE(FailOnce(0));
        UseFolder("X");
        PutByHand(In("X", "芯片组/setup.exe"));
    }
    void FailedThenAFilePutAtItsPath() {
        ASSERT_NO_FATAL_FAILURE(FailOnce(0));
        PutByHand(In("", "芯片组/setup.exe"));
    }
    // Row 1 finished here; in a new list row 0 began in another folder.
    void AnotherListBegunInAnotherFolder() {
        ASSERT_EQ(RunToEnd(1, L"dirverfind_download_item_btn_st"), 4);
        Query(Wnd(), Model());
        tasks = ListedTasks(Wnd());
        ASSERT_EQ(tasks.size(), 5u);
        UseFolder("Y");
        ASSERT_NO_FATAL_FAILURE(StartSlowlyThen(0, L"dirverfind_download_item_btn_close_3", 0));
        UseFolder("");
    }
};

struct FolderChangeCase {
    const char* name;
    void (DownloadFolderChange::*before)();
    const wchar_t* button;
    // Where the download goes: the folder current when it is clicked.
    const char* folder;
};

void PrintTo(const FolderChangeCase& given, std::ostream* out) {
    *out << given.name;
}

class DownloadAfterFolderChange : public DownloadFolderChange,
                                  public ::testing::WithParamInterface<FolderChangeCase> {};

// Whenever a row's download or retry is handed over, its file is chosen in
// the folder current then, against the files there: the file found at the
// row's own path stays byte for byte, and the row lands beside it in the
// first free number ("setup (2).exe" is row 2's own name).
TEST_P(DownloadAfterFolderChange, AFileAtTheRowsPathInTheFolderStaysAndTheRowLandsBesideIt) {
    const FolderChangeCase& given = GetParam();
    ASSERT_NO_FATAL_FAILURE((this->*given.before)());
    const fs::path kept = In(given.folder, "芯片组/setup.exe");
    const std::string keptSha = pelltest::FileSha256(kept.string());
    ASSERT_FALSE(keptSha.empty());
    ASSERT_EQ(RunToEnd(0, given.button), 4);
    EXPECT_EQ(pelltest::FileSha256(kept.string()), keptSha);
    const fs::path landed = In(given.folder, "芯片组/setup (3).exe");
    EXPECT_EQ(pelltest::FileSha256(landed.string()), ServedSha(0));
    EXPECT_EQ(ShownFiles({0}), std::vector<std::string>{landed.string()});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DownloadAfterFolderChange,
    ::testing::Values(
        FolderChangeCase{"StoppedThenFolderChanged", &DownloadFolderChange::StoppedThenFolderChanged,
                         L"dirverfind_download_item_btn_st", "X"},
        FolderChangeCase{"FailedThenFolderChanged", &DownloadFolderChange::FailedThenFolderChanged,
                         L"dirverfind_download_item_btn_retry", "X"},
        FolderChangeCase{"FailedThenAFilePutAtItsPath", &DownloadFolderChange::FailedThenAFilePutAtItsPath,
                         L"dirverfind_download_item_btn_retry", ""},
        FolderChangeCase{"AnotherListBegunInAnotherFolder",
                         &DownloadFolderChange::AnotherListBegunInAnotherFolder,
                         L"dirverfind_download_item_btn_st", ""}),
    [](const ::testing::TestParamInfo<FolderChangeCase>& info) { return std::string(info.param.name); });

class DownloadedBeforeFolderChange : public DownloadFolderChange,
                                     public ::testing::WithParamInterface<bool> {};

// A row finished before the folder changed, or paused before and continued
// after it, has its file where it began: "打开目录" shows that file, and the
// folder it was in once the user has deleted it.
TEST_P(DownloadedBeforeFolderChange, OpenFolderShowsTheFileTheDownloadWasSavedIn) {
    const bool paused = GetParam();
    if (paused) {
        ASSERT_NO_FATAL_FAILURE(StartSlowlyThen(0, L"dirverfind_download_item_btn_pause", 3));
        UseFolder("X");
        Service().ResetLog();
        ASSERT_TRUE(ClickItem(0, L"dirverfind_download_item_btn_run"));
        ASSERT_EQ(WaitForEnd(0), 4);
        ExpectContinuedWithARange(0);
    } else {
        ASSERT_EQ(RunToEnd(0, L"dirverfind_download_item_btn_st"), 4);
        UseFolder("X");
    }
    const fs::path saved = In("", "芯片组/setup.exe");
    EXPECT_EQ(pelltest::FileSha256(saved.string()), ServedSha(0));
    EXPECT_EQ(FilesUnder(root / "X"), 0u);
    EXPECT_EQ(ShownFiles({0}), std::vector<std::string>{saved.string()});
    fs::remove(saved);
    EXPECT_EQ(ShownFiles({0}), std::vector<std::string>{In("", "芯片组").string()});
}

INSTANTIATE_TEST_SUITE_P(Rows, DownloadedBeforeFolderChange, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "PausedThenContinued" : "Finished");
                         });

// The row's finished file is gone from where it was saved: "打开目录" shows
// the row's own file at its path in the current folder, known by its mark,
// and otherwise the folder it was saved in or the nearest one of it left,
// never another driver's file.
class OpenFolderOfAGoneFile : public DownloadFolderChange {
public:
    void DeletedAndAnotherDriversFileAtItsPathNow() {
        fs::remove(Under("芯片组/setup.exe"));
        ASSERT_EQ(RunToEnd(1, L"dirverfind_download_item_btn_st"), 4);
        ASSERT_TRUE(fs::exists(In("X", "芯片组/setup.exe")));
    }
    void DeletedWithItsFolder() { fs::remove_all(Under("芯片组")); }
    void MovedWithTheTreeToTheCurrentFolder() {
        if (!pelltest::KeepsUserAttributes(root)) GTEST_SKIP() << "the test folder keeps no file marks";
        fs::create_directories(root / "X");
        fs::rename(Folder(""), Folder("X"));
    }
};

struct GoneFileCase {
    const char* name;
    void (OpenFolderOfAGoneFile::*gone)();
    const char* shown;  // below the test's folder
};

void PrintTo(const GoneFileCase& given, std::ostream* out) {
    *out << given.name;
}

class OpenFolderOfAGoneFileShows : public OpenFolderOfAGoneFile,
                                   public ::testing::WithParamInterface<GoneFileCase> {};

TEST_P(OpenFolderOfAGoneFileShows, TheRowsOwnFileOrWhereItWas) {
    ASSERT_EQ(RunToEnd(0, L"dirverfind_download_item_btn_st"), 4);
    UseFolder("X");
    ASSERT_NO_FATAL_FAILURE((this->*GetParam().gone)());
    if (IsSkipped()) return;
    EXPECT_EQ(ShownFiles({0}), std::vector<std::string>{(root / GetParam().shown).string()});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OpenFolderOfAGoneFileShows,
    ::testing::Values(GoneFileCase{"DeletedAndAnotherDriversFileAtItsPathNow",
                                   &OpenFolderOfAGoneFile::DeletedAndAnotherDriversFileAtItsPathNow,
                                   "Driver/Twin Files T2/Windows 11 64位/芯片组"},
                      GoneFileCase{"DeletedWithItsFolder", &OpenFolderOfAGoneFile::DeletedWithItsFolder,
                                   "Driver/Twin Files T2/Windows 11 64位"},
                      GoneFileCase{"MovedWithTheTreeToTheCurrentFolder",
                                   &OpenFolderOfAGoneFile::MovedWithTheTreeToTheCurrentFolder,
                                   "X/Driver/Twin Files T2/Windows 11 64位/芯片组/setup.exe"}),
    [](const ::testing::TestParamInfo<GoneFileCase>& info) { return std::string(info.param.name); });

// One folder reached by two spellings (a link, "..") is one folder: a row
// paused or waiting in it keeps its file when another row of the same file
// name is started under the other spelling, and both finish with their own
// bytes.
class DownloadTwoSpellings : public DownloadFolderChange {
public:
    void Paused() { StartSlowlyThen(0, L"dirverfind_download_item_btn_pause", 3); }
    void Waiting() {
        g_downLoadManager.SetMaxDownLoads(0);
        ASSERT_TRUE(ClickItem(0, L"dirverfind_download_item_btn_st"));
        ASSERT_TRUE(WaitForPage(0, 1));
    }
};

struct SpellingCase {
    const char* name;
    void (DownloadTwoSpellings::*hold)();
    const char* spelling;  // of the folder "Driver", below the test's folder
};

void PrintTo(const SpellingCase& given, std::ostream* out) {
    *out << given.name;
}

class DownloadTwoSpellingsOfOneFolder : public DownloadTwoSpellings,
                                        public ::testing::WithParamInterface<SpellingCase> {};

TEST_P(DownloadTwoSpellingsOfOneFolder, AreOneFolderForTheClaims) {
    fs::create_directory_symlink(root, root / "alias");
    ASSERT_NO_FATAL_FAILURE((this->*GetParam().hold)());
    g_downLoadDir = (root / GetParam().spelling).wstring();
    ASSERT_TRUE(ClickItem(1, L"dirverfind_download_item_btn_st"));
    ASSERT_TRUE(test::PumpUntil([&] { return State(1) != TASK_NOT_STARTED; }, kDownloadTime));
    g_downLoadManager.SetMaxDownLoads(6);
    if (Page(0) == 3) {
        ASSERT_TRUE(ClickItem(0, L"dirverfind_download_item_btn_run"));
    }
    ASSERT_EQ(WaitForEnd(0), 4);
    ASSERT_EQ(WaitForEnd(1), 4);
    ExpectOwnFiles({{0, "芯片组/setup.exe"}, {1, "芯片组/setup (3).exe"}});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DownloadTwoSpellingsOfOneFolder,
    ::testing::Values(SpellingCase{"PausedThenALink", &DownloadTwoSpellings::Paused, "alias/Driver"},
                      SpellingCase{"WaitingThenALink", &DownloadTwoSpellings::Waiting, "alias/Driver"},
                      SpellingCase{"PausedThenDotDot", &DownloadTwoSpellings::Paused, "Driver/../Driver"}),
    [](const ::testing::TestParamInfo<SpellingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace apptest
