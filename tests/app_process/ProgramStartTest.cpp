// The real program on an X display of the test's own (Xvfb), driven by real
// X input (xdotool) at the places its layouts give: whatever the database
// beside it holds, a driver downloads; and of two copies started at once,
// exactly one stays, with its window.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "tests/app_x11/VirtualDisplay.h"
#include "tests/support/LocalService.h"
#include "tests/support/ServedFile.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kMainTitle[] = "^Pellucor 驱动下载工具$";
constexpr char kSettingsTitle[] = "^下载设置$";

// A model by its serial number ("Aurex 14 G3"): no suggestion drops down
// over the window, and its first listed driver is a file of 1 MiB.
constexpr char kSerial[] = "PF0ABCDE";
constexpr char kFirstDriverFile[] = "aurex14g3_chipset_10.1.exe";
constexpr uint64_t kFirstDriverSize = 1048576;

// Centres of controls, counted from the window's corner. Both windows' roots
// lie inside a shadow padding of (5, 3); the main window's root is 800 wide.
struct Place {
    int x;
    int y;
};
constexpr Place kQueryBox{354, 165};       // "edit_input_1": 115..583 x 147..177 in the root
constexpr Place kQueryButton{670, 165};    // "btn_driver_query": 605..725 x 140..184
constexpr Place kFirstDownload{680, 187};  // the first item's "下载": 639..711 x 170..198
constexpr Place kListSettings{565, 123};   // "btn_driver_path" (page 1): 516..604 x 104..136
constexpr Place kQuerySettings{405, 327};  // "btn_mainop_set" (page 0): 325..475 x 262..386
constexpr Place kSettingsCount{139, 149};  // "popwnd_set_edit_2": 112..156 x 132..160
constexpr Place kSettingsOk{247, 186};     // "btn_popwnd_set_ok": 194..290 x 166..200

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stored settings rows, oldest first: "localpath|newdevpath".
std::vector<std::string> SettingsRows(const ProgramFolder& folder) {
    const std::string file = (fs::path(folder.Path()) / "driverdownload.db3").string();
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    sqlite3_stmt* query = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "select localpath || '|' || ifnull(newdevpath, 'NULL') from tb_set order by id",
                           -1, &query, nullptr) == SQLITE_OK) {
        while (sqlite3_step(query) == SQLITE_ROW)
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return rows;
}

// What the database beside the program holds when it starts.
struct StoredState {
    const char* name;
    std::function<void(const ProgramFolder&)> make;
    // The file held nothing: the program makes the tables, and a count set
    // in the settings dialog is there at the next start.
    bool madeByTheProgram;
};

void PrintTo(const StoredState& state, std::ostream* out) {
    *out << state.name;
}

fs::path Database(const ProgramFolder& folder) {
    return fs::path(folder.Path()) / "driverdownload.db3";
}

StoredState Count(const char* name, const std::string& value) {
    return {name,
            [value](const ProgramFolder& folder) {
                folder.ExecSql("INSERT INTO tb_set (localpath, newdevpath) VALUES ('', " + value + ");");
            },
            false};
}

const StoredState kStates[] = {
    {"NoFile", [](const ProgramFolder& folder) { fs::remove(Database(folder)); }, true},
    {"EmptyFile",
     [](const ProgramFolder& folder) { std::ofstream(Database(folder), std::ios::trunc).close(); }, true},
    {"RandomBytes",
     [](const ProgramFolder& folder) {
         std::string bytes(4096, '\0');
         std::ifstream("/dev/urandom", std::ios::binary).read(bytes.data(), 4096);
         std::ofstream(Database(folder), std::ios::binary | std::ios::trunc) << bytes;
     },
     false},
    {"NoSettingsRow", [](const ProgramFolder& folder) { folder.ExecSql("DELETE FROM tb_set;"); }, false},
    Count("Count0", "'0'"),
    Count("CountMinus1", "'-1'"),
    Count("CountAbc", "'abc'"),
    // The shipped table takes no NULL; a table of another making may.
    {"CountNull",
     [](const ProgramFolder& folder) {
         folder.ExecSql(
             "CREATE TABLE old_set AS SELECT * FROM tb_set; DROP TABLE tb_set;"
             "CREATE TABLE tb_set (id INTEGER PRIMARY KEY AUTOINCREMENT, localpath TEXT, newdevpath TEXT);"
             "INSERT INTO tb_set SELECT * FROM old_set; DROP TABLE old_set;"
             "INSERT INTO tb_set (localpath, newdevpath) VALUES ('', NULL);");
     },
     false},
    Count("CountTooLarge", "999999999999"),
    Count("Count4", "'4'"),
};

class ProgramOnDisplay : public ProgramTest {
protected:
    // The server comes up before the first program, which then connects to
    // it on the xcb platform; the test's X tools talk to it too.
    static void SetUpTestSuite() {
        try {
            display = std::make_unique<x11test::VirtualDisplay>(1280, 800);
        } catch (const std::exception& error) {
            startError = error.what();
            return;
        }
        ::setenv("DISPLAY", display->Name().c_str(), 1);
    }
    static void TearDownTestSuite() { display.reset(); }

    void SetUp() override {
        ASSERT_NE(display, nullptr) << startError;
        ASSERT_FALSE(x11test::FindProgram("xdotool").empty())
            << "xdotool is not installed (Debian package xdotool, see scripts/install-deps.sh)";
        ProgramTest::SetUp();
    }

    std::map<std::string, std::string> Env() const {
        std::map<std::string, std::string> env = ProgramTest::Env();
        env["DISPLAY"] = display->Name();
        env["QT_QPA_PLATFORM"] = "xcb";
        // A click that reaches a finished item opens nothing.
        env["PELLUCOR_FILE_MANAGER"] = "true";
        return env;
    }

    static x11test::ToolRun Xdotool(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {"xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        return x11test::RunTool(argv, WaitUntil);
    }
    static ::testing::AssertionResult Succeeded(const x11test::ToolRun& run) {
        if (run.exitCode == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "xdotool exit " << run.exitCode << ": " << run.output;
    }
    static ::testing::AssertionResult Click(const std::string& window, Place place) {
        return Succeeded(Xdotool({"mousemove", "--window", window, std::to_string(place.x),
                                  std::to_string(place.y), "click", "1"}));
    }
    // The shown windows of that title, of one process or of any.
    static std::vector<std::string> Windows(const char* title, pid_t pid = 0) {
        std::vector<std::string> args = {"search", "--all", "--onlyvisible"};
        if (pid > 0) args.insert(args.end(), {"--pid", std::to_string(pid)});
        args.insert(args.end(), {"--name", title});
        std::istringstream lines(Xdotool(args).output);
        std::vector<std::string> ids;
        for (std::string id; std::getline(lines, id);)
            if (!id.empty()) ids.push_back(id);
        return ids;
    }
    // Waits for the one shown window of that title of the program.
    static std::string WindowOf(ProgramRun& run, const char* title) {
        std::vector<std::string> ids;
        WaitUntil([&] { return (ids = Windows(title, run.Pid())).size() == 1 || !run.Running(); }, 30s);
        return ids.size() == 1 ? ids[0] : std::string();
    }
    // Clicks at `place` until the window of that title shows: a button may
    // still be disabled, or its page not yet shown.
    static std::string OpenWindow(ProgramRun& run, const std::string& from, Place place, const char* title) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            if (!Click(from, place)) return {};
            std::vector<std::string> ids;
            if (WaitUntil([&] { return (ids = Windows(title, run.Pid())).size() == 1; }, 3s)) return ids[0];
        }
        return {};
    }

    // The main window once the program has initialised and its network
    // check has answered (a query before it is refused).
    std::string ReadyMainWindow(ProgramRun& run) {
        if (!WaitUntil([&] { return Initialised() && !service.Log("/").empty(); })) return {};
        return WindowOf(run, kMainTitle);
    }

    // Queries the model and downloads its first driver with the item's own
    // button; true once the file lies in the download folder, whole.
    ::testing::AssertionResult DownloadFirstDriver(ProgramRun& run, const ProgramFolder& folder) {
        const std::string window = ReadyMainWindow(run);
        if (window.empty()) return ::testing::AssertionFailure() << "no main window: " << run.Output();
        if (!Click(window, kQueryBox)) return ::testing::AssertionFailure() << "query box";
        if (auto typed = Succeeded(Xdotool({"type", "--delay", "20", kSerial})); !typed) return typed;
        if (!Click(window, kQueryButton)) return ::testing::AssertionFailure() << "query button";
        if (!WaitUntil([&] { return !service.Log("/home/driver/Search").empty(); }, 30s))
            return ::testing::AssertionFailure() << "no query reached the service";
        // The list fills right after the answer; a click before it lands on
        // the page being left, where nothing lies at that place.
        const std::string filePath = std::string("/files/") + kFirstDriverFile;
        bool asked = false;
        for (int attempt = 0; attempt < 10 && !asked; ++attempt) {
            if (!Click(window, kFirstDownload)) return ::testing::AssertionFailure() << "download button";
            asked = WaitUntil([&] { return !service.Log(filePath).empty(); }, 3s);
        }
        if (!asked) return ::testing::AssertionFailure() << "the driver was never asked for";

        const fs::path driverFolder = fs::path(folder.Path()) / "Driver";
        fs::path saved;
        const auto whole = [&] {
            std::error_code ec;
            for (fs::recursive_directory_iterator it(driverFolder, ec), end; !ec && it != end;
                 it.increment(ec))
                if (it->path().filename() == kFirstDriverFile && it->is_regular_file(ec) &&
                    it->file_size(ec) == kFirstDriverSize)
                    saved = it->path();
            return !saved.empty();
        };
        if (!WaitUntil(whole, 60s)) return ::testing::AssertionFailure() << "the driver was not saved whole";
        if (pelltest::FileSha256(saved.string()) !=
            pelltest::ServedFileSha256(kFirstDriverFile, kFirstDriverSize))
            return ::testing::AssertionFailure() << saved << " differs from the served file";
        return ::testing::AssertionSuccess();
    }

    // Opens the settings dialog, types the count if one is given, and
    // presses OK; true once the dialog has closed.
    ::testing::AssertionResult SetCount(ProgramRun& run, const std::string& window, Place button,
                                        const std::string& count) {
        const std::string dialog = OpenWindow(run, window, button, kSettingsTitle);
        if (dialog.empty()) return ::testing::AssertionFailure() << "no settings dialog";
        if (!count.empty()) {
            if (!Click(dialog, kSettingsCount)) return ::testing::AssertionFailure() << "count box";
            if (auto typed = Succeeded(Xdotool({"key", "ctrl+a", "type", count})); !typed) return typed;
        }
        if (!Click(dialog, kSettingsOk)) return ::testing::AssertionFailure() << "OK";
        if (!WaitUntil([&] { return Windows(kSettingsTitle, run.Pid()).empty(); }, 30s))
            return ::testing::AssertionFailure() << "the dialog stayed open";
        return ::testing::AssertionSuccess();
    }

    static inline std::unique_ptr<x11test::VirtualDisplay> display;
    static inline std::string startError;
};

class StoredSettings : public ProgramOnDisplay, public ::testing::WithParamInterface<StoredState> {};

TEST_P(StoredSettings, ADriverDownloads) {
    const StoredState& state = GetParam();
    ProgramFolder folder;
    state.make(folder);
    const bool existed = fs::exists(Database(folder));
    const std::string before = ReadBytes(Database(folder));
    {
        ProgramRun run(folder, Env());
        EXPECT_TRUE(DownloadFirstDriver(run, folder));
        if (state.madeByTheProgram) {
            const std::string window = WindowOf(run, kMainTitle);
            EXPECT_TRUE(SetCount(run, window, kListSettings, "5"));
        }
        run.RequestClose();
        EXPECT_EQ(run.WaitForExit(), 0) << run.Output();
        // A close right after the file is whole may come before the window
        // has taken the notice that the download ended, and ask first; any
        // other box is a fault.
        for (const std::string& box : run.MessageBoxes()) EXPECT_EQ(box, "有正在下载的任务，确认退出吗？");
    }
    if (!state.madeByTheProgram) {
        // Left as it was: a file that is not a database above all.
        EXPECT_EQ(fs::exists(Database(folder)), existed);
        EXPECT_TRUE(ReadBytes(Database(folder)) == before) << "the database file changed";
        return;
    }
    // The installed row, then the dialog's two; the next start shows the
    // count in its dialog, which OK stores as it shows it.
    const std::string driverFolder = (fs::path(folder.Path()) / "Driver").string();
    EXPECT_EQ(SettingsRows(folder),
              (std::vector<std::string>{"|3", driverFolder + "|3", driverFolder + "|5"}));
    ProgramRun next(folder, Env());
    const std::string window = ReadyMainWindow(next);
    ASSERT_FALSE(window.empty()) << next.Output();
    EXPECT_TRUE(SetCount(next, window, kQuerySettings, ""));
    next.RequestClose();
    EXPECT_EQ(next.WaitForExit(), 0) << next.Output();
    const std::vector<std::string> rows = SettingsRows(folder);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows.back(), driverFolder + "|5");
}

INSTANTIATE_TEST_SUITE_P(States, StoredSettings, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<StoredState>& info) { return info.param.name; });

TEST_F(ProgramOnDisplay, OfTwoCopiesStartedAtOnceExactlyOneStaysWithItsWindow) {
    ProgramFolder folder;
    for (int round = 1; round <= 10; ++round) {
        service.ResetLog();
        ProgramRun first(folder, Env());
        ProgramRun second(folder, Env());
        const auto oneEnded = [&] { return !first.Running() || !second.Running(); };
        // Both past the single-copy check would each ask for the address list.
        ASSERT_TRUE(WaitUntil([&] { return oneEnded() || service.Log("/home/tool/urlList").size() >= 2; }));
        ASSERT_TRUE(oneEnded()) << "round " << round << ": both copies went on";
        ProgramRun& ended = first.Running() ? second : first;
        ProgramRun& stays = first.Running() ? first : second;
        EXPECT_EQ(ended.WaitForExit(), 0) << ended.Output();
        EXPECT_EQ(ended.MessageBoxes(), std::vector<std::string>{"程序已经在运行！"}) << "round " << round;

        std::vector<std::string> windows;
        ASSERT_TRUE(WaitUntil([&] { return !(windows = Windows(kMainTitle)).empty() || !stays.Running(); }));
        ASSERT_TRUE(stays.Running()) << "round " << round << ": no copy stayed";
        ASSERT_EQ(windows.size(), 1u) << "round " << round;
        EXPECT_EQ(Xdotool({"getwindowpid", windows[0]}).output, std::to_string(stays.Pid()) + "\n");
        EXPECT_TRUE(stays.MessageBoxes().empty()) << "round " << round;
        stays.RequestClose();
        EXPECT_EQ(stays.WaitForExit(), 0) << stays.Output();
    }
}

}  // namespace
}  // namespace apptest
