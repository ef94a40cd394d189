// The end of the user's session (SIGTERM, SIGHUP, SIGINT) ends the real
// program without a question, whatever it is doing: during start-up at once
// with nothing to report, later with the usage report sent once, downloads
// left to continue at the next start and a packing stopped as its Stop
// stops it; a second signal during the end changes nothing.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "ProgramRun.h"
#include "ProgramScreen.h"
#include "tests/support/LocalService.h"
#include "tests/support/TempFolder.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kStatistics[] = "/Home/tool/statistics";
// A second is plenty at start-up and a few seconds later on; generous for
// sanitizer builds on a loaded machine.
constexpr auto kStartUpEndLimit = 10s;
constexpr auto kEndLimit = 30s;
// The report's own bound (15 s at most) and the rest of the end.
constexpr auto kSilentReportEndLimit = 45s;
// Fast enough that each partial file soon holds its first MiB (the engine
// writes a MiB at a time); once one does, the rate drops to a crawl, so that
// downloads still run when the session ends however slow the machine is.
constexpr char kDownloadRate[] = "262144";
constexpr char kCrawlRate[] = "1024";
// Read at 1 MiB/s by the preloaded module: the packing lasts some 16 s.
constexpr std::size_t kSourceBytes = 16u << 20;

const char* SignalName(int signal) {
    return signal == SIGTERM ? "SIGTERM" : signal == SIGHUP ? "SIGHUP" : "SIGINT";
}

// Waits until `done` holds while the program runs; false once it has ended.
bool WhileRunning(ProgramRun& run, const std::function<bool()>& done) {
    bool held = false;
    WaitUntil([&] { return (held = done()) || !run.Running(); });
    return held && run.Running();
}

struct Ending {
    int exitCode = -1;
    std::chrono::duration<double> took{};
};

// The session ends: the signal, then the wait for the program's end.
Ending EndSession(ProgramRun& run, int signal, std::chrono::seconds limit) {
    const auto sent = std::chrono::steady_clock::now();
    ::kill(run.Pid(), signal);
    Ending ending;
    ending.exitCode = run.WaitForExit(limit);
    ending.took = std::chrono::steady_clock::now() - sent;
    std::printf("[  ended   ] %.2f s after %s\n", ending.took.count(), SignalName(signal));
    return ending;
}

// The sanitizer runtime this test runs with (the program is built with the
// same) must come first among preloaded libraries.
std::string PreloadList(const std::string& module) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash == std::string::npos) continue;
        const fs::path path = line.substr(slash);
        const std::string name = path.filename().string();
        if (name.rfind("libasan.so", 0) == 0 || name.rfind("libtsan.so", 0) == 0)
            return path.string() + ":" + module;
    }
    return module;
}

// Partial files of the downloads under `root` that hold bytes, by size.
std::map<fs::path, uintmax_t> PartialFiles(const fs::path& root) {
    std::map<fs::path, uintmax_t> parts;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().extension() != ".part") continue;
        const uintmax_t size = fs::file_size(it->path(), ec);
        if (!ec && size > 0) parts[it->path()] = size;
    }
    return parts;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using SessionEndTest = ProgramScreenTest;

// ---- start-up -------------------------------------------------------------

class AtStartUp : public SessionEndTest, public ::testing::WithParamInterface<int> {};

TEST_P(AtStartUp, EndsAtOnceWithNothingToReport) {
    // The version check waits for the service, which does not answer it; a
    // report would be answered, and logged before the program went on.
    service.SetFault("silent", "/Home/tool/version");
    ProgramFolder folder;
    ProgramRun run(folder, Env());
    ASSERT_TRUE(WhileRunning(run, [&] { return service.ClientConnected(); })) << run.Output();
    ASSERT_TRUE(screen->Windows(run.Pid()).empty()) << "the window showed before the version check ended";

    const Ending ending = EndSession(run, GetParam(), kStartUpEndLimit);
    EXPECT_EQ(ending.exitCode, 0) << run.Output();
    EXPECT_LT(ending.took, kStartUpEndLimit);
    EXPECT_TRUE(service.Log(kStatistics).empty());
    EXPECT_TRUE(run.MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, AtStartUp, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) { return std::string(SignalName(info.param)); });

// ---- once the window shows ------------------------------------------------

// What the program is doing when the session ends.
struct Situation {
    const char* name;
    bool downloads;     // drivers download (and must continue at the next start)
    bool question;      // the close button's question over the downloads shows
    bool folderDialog;  // Qt's folder dialog shows over the settings dialog
    bool packing;       // a packing runs in its dialog over an earlier image
};

const Situation kSituations[] = {
    {"Downloads", true, false, false, false},
    {"QuestionOverDownloads", true, true, false, false},
    {"FolderDialogOverSettings", false, false, true, false},
    {"Packing", false, false, false, true},
};

class OnceShown : public SessionEndTest, public ::testing::WithParamInterface<std::tuple<Situation, int>> {
protected:
    // Types the model, picks it from the suggestions, queries, ticks all
    // drivers and downloads them; true once partial files hold bytes.
    ::testing::AssertionResult StartDownloads(ProgramRun& run, const std::string& main,
                                              const fs::path& downloads) {
        if (auto clicked = screen->Click(main, kMainLayout, L"edit_input_1"); !clicked) return clicked;
        if (auto typed = screen->Type("Halden X6"); !typed) return typed;
        const std::string suggestions =
            screen->WaitForWindow(run, [&](const ShownWindow& w) { return w.id != main; });
        if (suggestions.empty()) return ::testing::AssertionFailure() << "no suggestions shown";
        if (auto picked = screen->ClickCentre(suggestions); !picked) return picked;
        if (!screen->WaitUntilGone(run, suggestions))
            return ::testing::AssertionFailure() << "the suggestions stay";
        if (auto clicked = screen->Click(main, kMainLayout, L"btn_driver_query"); !clicked) return clicked;
        // The list fills before the window takes the next input.
        if (!WhileRunning(run, [&] { return !service.Log("/home/driver/Search").empty(); }))
            return ::testing::AssertionFailure() << "no query reached the service";
        for (const wchar_t* control : {L"btn_allchoose", L"btn_driver_download"})
            if (auto clicked = screen->Click(main, kMainLayout, control, 1); !clicked) return clicked;
        // A download's last bytes reach its partial file only as it is put in
        // place; one whose partial file keeps its bytes for a while is still
        // under way.
        std::map<fs::path, std::chrono::steady_clock::time_point> firstSeen;
        if (!WhileRunning(run, [&] {
                const auto now = std::chrono::steady_clock::now();
                std::map<fs::path, std::chrono::steady_clock::time_point> seen;
                for (const auto& [file, size] : PartialFiles(downloads)) {
                    const auto earlier = firstSeen.find(file);
                    seen[file] = earlier != firstSeen.end() ? earlier->second : now;
                    if (now - seen[file] >= 500ms) return true;
                }
                firstSeen = std::move(seen);
                return false;
            }))
            return ::testing::AssertionFailure() << "no partial file holds bytes";
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult AskTheQuestion(ProgramRun& run, const std::string& main) {
        if (auto clicked = screen->Click(main, kMainLayout, L"btn_sys_close", 1); !clicked) return clicked;
        if (screen->WaitForWindow(run, [&](const ShownWindow& w) { return w.id != main; }).empty())
            return ::testing::AssertionFailure() << "the close button asked nothing";
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult OpenFolderDialog(ProgramRun& run, const std::string& main) {
        if (auto clicked = screen->Click(main, kMainLayout, L"btn_mainop_set"); !clicked) return clicked;
        const std::string settings = screen->WaitForWindow(run, "下载设置");
        if (settings.empty()) return ::testing::AssertionFailure() << "no settings dialog";
        if (auto clicked = screen->Click(settings, L"LAYOUT:XML_POPWND_SET", L"btn_popwnd_set_pathchange");
            !clicked)
            return clicked;
        if (screen->WaitForWindow(run, "请选择驱动存储目录:").empty())
            return ::testing::AssertionFailure() << "no folder dialog";
        return ::testing::AssertionSuccess();
    }

    // Picks both paths through the packing dialog's file dialogs, as typed
    // by a user, and starts; true once the image is being written.
    ::testing::AssertionResult StartPacking(ProgramRun& run, const std::string& main, const fs::path& source,
                                            const fs::path& target) {
        const wchar_t* layout = L"LAYOUT:XML_POPWND_PACK";
        if (auto clicked = screen->Click(main, kMainLayout, L"btn_mainop_pack"); !clicked) return clicked;
        const std::string pack = screen->WaitForWindow(run, "ISO打包");
        if (pack.empty()) return ::testing::AssertionFailure() << "no packing dialog";

        if (auto clicked = screen->Click(pack, layout, L"btn_popwnd_pack_dir"); !clicked) return clicked;
        const std::string browser = screen->WaitForWindow(run, "请选择驱动文件目录:");
        if (browser.empty()) return ::testing::AssertionFailure() << "no folder browser";
        if (auto typed = screen->Type(source.string()); !typed) return typed;
        if (auto pressed = screen->Key("Return"); !pressed) return pressed;
        if (!screen->WaitUntilGone(run, browser))
            return ::testing::AssertionFailure() << "the folder browser stays";

        if (auto clicked = screen->Click(pack, layout, L"btn_popwnd_pack_savepath"); !clicked) return clicked;
        ShownWindow save;
        screen->WaitForWindow(run, [&](const ShownWindow& w) {
            if (w.id == main || w.id == pack) return false;
            save = w;
            return true;
        });
        if (save.id.empty()) return ::testing::AssertionFailure() << "no save dialog";
        if (auto typed = screen->Type(target.string()); !typed) return typed;
        if (auto pressed = screen->Key("Return"); !pressed) return pressed;
        // The earlier image is there: the dialog asks before replacing it,
        // in a box of its own title.
        const std::string replace = screen->WaitForWindow(
            run, [&](const ShownWindow& w) { return w.id != save.id && w.title == save.title; });
        if (replace.empty()) return ::testing::AssertionFailure() << "no question before replacing";
        if (auto pressed = screen->Key("y"); !pressed) return pressed;
        if (!screen->WaitUntilGone(run, save.id))
            return ::testing::AssertionFailure() << "the save dialog stays";

        if (auto clicked = screen->Click(pack, layout, L"btn_popwnd_pack_run"); !clicked) return clicked;
        if (!WhileRunning(run, [&] { return Names(target.parent_path()).size() > 1; }))
            return ::testing::AssertionFailure() << "no image is being written";
        return ::testing::AssertionSuccess();
    }
};

TEST_P(OnceShown, EndsWithoutQuestionReportsOnceAndKeepsWhatIsSaved) {
    const auto& [situation, signal] = GetParam();
    service.SetMode("files", "rate", kDownloadRate);
    ProgramFolder folder;
    const fs::path downloads = fs::path(folder.Path()) / "Driver";
    const pelltest::TempFolder packFolder("pellucor_pack_");
    const fs::path source = fs::canonical(packFolder.Path()) / "drivers";
    const fs::path target = fs::canonical(packFolder.Path()) / "image" / "Driver.iso";
    const std::string earlierImage(64 * 1024, 'e');
    std::map<std::string, std::string> extra;
    if (situation.packing) {
        fs::create_directories(source / "audio");
        std::ofstream(source / "audio" / "setup.exe", std::ios::binary) << std::string(kSourceBytes, 'd');
        fs::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary) << earlierImage;
        extra = {{"LD_PRELOAD", PreloadList(PELLTEST_SLOW_SOURCE_READS)},
                 {"PELLTEST_SLOW_READS_DIR", source.string()}};
    }
    // Without the log, the question box waits for a person as it would.
    if (situation.question) extra["SOUI_MESSAGEBOX_LOG"] = "";
    ProgramRun run(folder, Env(extra));
    const std::string main = MainWindow(run);
    ASSERT_FALSE(main.empty()) << run.Output();

    if (situation.downloads) {
        ASSERT_TRUE(StartDownloads(run, main, downloads)) << run.Output();
        service.SetMode("files", "rate", kCrawlRate);
    }
    if (situation.question) {
        ASSERT_TRUE(AskTheQuestion(run, main)) << run.Output();
    }
    if (situation.folderDialog) {
        ASSERT_TRUE(OpenFolderDialog(run, main)) << run.Output();
    }
    if (situation.packing) {
        ASSERT_TRUE(StartPacking(run, main, source, target)) << run.Output();
    }
    const auto partial = PartialFiles(downloads);
    EXPECT_TRUE(service.Log(kStatistics).empty());

    const Ending ending = EndSession(run, signal, kEndLimit);
    EXPECT_EQ(ending.exitCode, 0) << run.Output();
    EXPECT_LT(ending.took, kEndLimit);
    EXPECT_EQ(service.Log(kStatistics).size(), 1u);
    EXPECT_EQ(service.LastToolReport()["status"], "3");
    EXPECT_TRUE(run.MessageBoxes().empty());
    // Each partial file stays, with its record, for the next start to
    // continue, unless its download finished before the end.
    std::size_t kept = 0;
    for (const auto& [file, size] : partial) {
        if (fs::exists(fs::path(file).replace_extension())) continue;
        std::error_code ec;
        const uintmax_t now = fs::file_size(file, ec);
        EXPECT_TRUE(!ec && now >= size) << file;
        EXPECT_TRUE(fs::exists(file.string() + ".meta")) << file;
        ++kept;
    }
    if (situation.downloads) {
        EXPECT_GT(kept, 0u) << "every download finished before the end";
    }
    if (situation.packing) {
        EXPECT_EQ(Names(target.parent_path()), std::vector<std::string>{"Driver.iso"});
        EXPECT_TRUE(Bytes(target) == earlierImage) << "the earlier image changed";
    }
}

INSTANTIATE_TEST_SUITE_P(SituationsAndSignals, OnceShown,
                         ::testing::Combine(::testing::ValuesIn(kSituations),
                                            ::testing::Values(SIGTERM, SIGHUP, SIGINT)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    SignalName(std::get<1>(info.param));
                         });

// ---- a silent report, a second signal -------------------------------------

using SilentReport = SessionEndTest;

// The end waits for the report as a close does, with a dialog open; a second
// signal meanwhile neither asks nor reports again.
TEST_F(SilentReport, TheProgramEndsOnceTheReportsBoundHasPassed) {
    service.SetFault("silent", kStatistics);
    ProgramFolder folder;
    ProgramRun run(folder, Env());
    const std::string main = MainWindow(run);
    ASSERT_FALSE(main.empty()) << run.Output();
    ASSERT_TRUE(screen->Click(main, kMainLayout, L"btn_mainop_set"));
    ASSERT_FALSE(screen->WaitForWindow(run, "下载设置").empty()) << run.Output();

    const auto sent = std::chrono::steady_clock::now();
    ::kill(run.Pid(), SIGTERM);
    ASSERT_TRUE(WhileRunning(run, [&] { return service.ClientConnected(); })) << "no report under way";
    ::kill(run.Pid(), SIGTERM);
    EXPECT_EQ(run.WaitForExit(kSilentReportEndLimit), 0) << run.Output();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - sent;
    std::printf("[  ended   ] %.2f s after SIGTERM, the report unanswered\n", took.count());
    EXPECT_LT(took, kSilentReportEndLimit);
    EXPECT_TRUE(run.MessageBoxes().empty());
    // The held report is answered, and logged, once the fault ends; a second
    // one would be logged with it.
    service.SetFault("none");
    EXPECT_TRUE(WaitUntil([&] { return !service.Log(kStatistics).empty(); }, 30s));
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(service.Log(kStatistics).size(), 1u);
}

}  // namespace
}  // namespace apptest
