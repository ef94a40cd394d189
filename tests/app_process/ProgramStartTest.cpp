// The real program on an X display of the test's own (Xvfb), driven by real
// X input (xdotool) at the places its layouts give: whatever the database
// beside it holds, a driver downloads; and of two copies started at once,
// exactly one stays, with its window.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "ProgramScreen.h"
#include "tests/support/LocalService.h"
#include "tests/support/ServedFile.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr wchar_t kSettingsLayout[] = L"LAYOUT:XML_POPWND_SET";
constexpr char kSettingsTitle[] = "下载设置";

// A model by its serial number ("Aurex 14 G3"): no suggestion drops down
// over the window. Its list holds four drivers (the service component and
// the note without a file are not listed), the first a file of 1 MiB.
constexpr char kSerial[] = "PF0ABCDE";
constexpr int kListedDrivers = 4;
constexpr char kFirstDriverFile[] = "aurex14g3_chipset_10.1.exe";
constexpr uint64_t kFirstDriverSize = 1048576;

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

class ProgramOnDisplay : public ProgramScreenTest {
protected:
    std::map<std::string, std::string> Env() const {
        // A click that reaches a finished item opens nothing.
        return ProgramScreenTest::Env({{"PELLUCOR_FILE_MANAGER", "true"}});
    }

    // Queries the model and downloads its first driver with the item's own
    // button; true once the file lies in the download folder, whole.
    ::testing::AssertionResult DownloadFirstDriver(ProgramRun& run, const std::string& window,
                                                   const ProgramFolder& folder) {
        if (auto clicked = screen->Click(window, kMainLayout, L"edit_input_1"); !clicked) return clicked;
        if (auto typed = screen->Type(kSerial); !typed) return typed;
        if (auto clicked = screen->Click(window, kMainLayout, L"btn_driver_query"); !clicked) return clicked;
        if (!WaitUntil([&] { return !service.Log("/home/driver/Search").empty(); }, 30s))
            return ::testing::AssertionFailure() << "no query reached the service";
        // The list fills right after the answer; a click before it lands on
        // the page being left, where nothing lies at that place.
        const std::string filePath = std::string("/files/") + kFirstDriverFile;
        bool asked = false;
        for (int attempt = 0; attempt < 10 && !asked && run.Running(); ++attempt) {
            if (auto clicked =
                    screen->ClickInFirstItem(window, kMainLayout, L"listview_driver_download_find",
                                             kListedDrivers, L"dirverfind_download_item_btn_st", 1);
                !clicked)
                return clicked;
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

    // Opens the settings dialog with the button of that page, types the
    // count if one is given, and presses OK; true once the dialog has closed.
    ::testing::AssertionResult SetCount(ProgramRun& run, const std::string& window, const wchar_t* button,
                                        int page, const std::string& count) {
        const std::string dialog = screen->OpenWindow(run, window, kMainLayout, button, page, kSettingsTitle);
        if (dialog.empty()) return ::testing::AssertionFailure() << "no settings dialog";
        if (!count.empty()) {
            if (auto clicked = screen->Click(dialog, kSettingsLayout, L"popwnd_set_edit_2"); !clicked)
                return clicked;
            if (auto selected = screen->Key("ctrl+a"); !selected) return selected;
            if (auto typed = screen->Type(count); !typed) return typed;
        }
        if (auto clicked = screen->Click(dialog, kSettingsLayout, L"btn_popwnd_set_ok"); !clicked)
            return clicked;
        if (!screen->WaitUntilGone(run, dialog, 30s))
            return ::testing::AssertionFailure() << "the dialog stayed open";
        return ::testing::AssertionSuccess();
    }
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
        const std::string window = MainWindow(run);
        ASSERT_FALSE(window.empty()) << run.Output();
        EXPECT_TRUE(DownloadFirstDriver(run, window, folder));
        if (state.madeByTheProgram) {
            EXPECT_TRUE(SetCount(run, window, L"btn_driver_path", 1, "5"));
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
    const std::string window = MainWindow(next);
    ASSERT_FALSE(window.empty()) << next.Output();
    EXPECT_TRUE(SetCount(next, window, L"btn_mainop_set", 0, ""));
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

        std::vector<ShownWindow> windows;
        ASSERT_TRUE(WaitUntil(
            [&] { return !(windows = screen->WindowsTitled(kMainTitle)).empty() || !stays.Running(); }));
        ASSERT_TRUE(stays.Running()) << "round " << round << ": no copy stayed";
        ASSERT_EQ(windows.size(), 1u) << "round " << round;
        const std::vector<ShownWindow> own = screen->Windows(stays.Pid());
        EXPECT_TRUE(std::any_of(own.begin(), own.end(),
                                [&](const ShownWindow& window) { return window.id == windows[0].id; }))
            << "round " << round << ": the window is not the staying copy's";
        EXPECT_TRUE(stays.MessageBoxes().empty()) << "round " << round;
        stays.RequestClose();
        EXPECT_EQ(stays.WaitForExit(), 0) << stays.Output();
    }
}

}  // namespace
}  // namespace apptest
