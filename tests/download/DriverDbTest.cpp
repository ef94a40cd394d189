#include "download/DriverDb.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "download/InstalledSchema.h"
#include "download/StringConverter.h"
#include "os/ModulePath.h"
#include "os/UnicodeText.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

const std::set<int> kIconNumbers = {0,  1,  2,  4,  5,  6,  7,  8,  9,  10, 11, 13, 18, 20, 22, 25, 26, 30,
                                    31, 35, 36, 39, 42, 44, 45, 47, 48, 51, 52, 53, 54, 58, 59, 60, 61, 63,
                                    67, 68, 72, 73, 74, 79, 84, 85, 86, 87, 88, 90, 91, 92, 95, 96, 98};

// A fresh folder per test; with a copy of the shipped database unless told.
class DriverDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_downLoadDir = L"unchanged dir";
        g_maxDownLoadsText = L"unchanged count";
        g_maxDownLoads = 0;
    }
    void TearDown() override { db.Close(); }

    void OpenShippedCopy() {
        const fs::path programDir = g_stringConverter.WideToMultiByte(os::ExecutableDir());
        fs::copy_file(programDir / "driverdownload.db3", folder / "driverdownload.db3");
        ASSERT_TRUE(db.OpenIn(FolderText()));
    }
    // Narrow paths are UTF-8 here, whatever the C library's locale says.
    std::wstring FolderText() const { return g_stringConverter.MultiByteToWide(folder.string()) + L"/"; }

    // Runs SQL on the file beside the object under test.
    void Exec(const std::string& sql) {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((folder / "driverdownload.db3").string().c_str(), &raw), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(raw);
    }
    // The newest tb_set row as stored: localpath and newdevpath, "NULL" for
    // a NULL value; empty when it cannot be read.
    std::vector<std::string> NewestRow() {
        return Rows("select localpath, ifnull(newdevpath, 'NULL') from tb_set order by id desc limit 1");
    }
    // Every row of a query, its columns one after another, on the file under
    // test or another.
    std::vector<std::string> Rows(const std::string& sql, const fs::path& file = {}) {
        const fs::path path = file.empty() ? folder / "driverdownload.db3" : file;
        sqlite3* raw = nullptr;
        sqlite3_open_v2(path.string().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        std::vector<std::string> values;
        if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                    const unsigned char* text = sqlite3_column_text(stmt, i);
                    values.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
                }
        }
        sqlite3_finalize(stmt);
        sqlite3_close(raw);
        return values;
    }
    // The settings the installed database gives: no folder, three downloads.
    void ExpectInstalledSettings(const std::string& what) {
        EXPECT_EQ(g_downLoadDir, L"") << what;
        EXPECT_EQ(g_maxDownLoadsText, L"3") << what;
        EXPECT_EQ(g_maxDownLoads, 3) << what;
    }
    int SettingsRows() {
        sqlite3* raw = nullptr;
        sqlite3_open((folder / "driverdownload.db3").string().c_str(), &raw);
        sqlite3_stmt* stmt = nullptr;
        int rows = -1;
        if (sqlite3_prepare_v2(raw, "select count(*) from tb_set", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            rows = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        sqlite3_close(raw);
        return rows;
    }

    pelltest::TempFolder temp{"下载库"};
    const fs::path& folder = temp.Path();
    CDriverDb db;
};

}  // namespace

TEST_F(DriverDbTest, ShippedFileMapsTheCatalogueCategoriesToCategorySkins) {
    OpenShippedCopy();
    for (const char* part : {"芯片组", "显卡", "声卡", "网卡", "蓝牙", "BIOS"}) {
        std::string icon;
        ASSERT_TRUE(db.QueryPartIcon(part, icon)) << part;
        const std::string prefix = "_skin.sys.dirver.icon_";
        ASSERT_EQ(icon.rfind(prefix, 0), 0u) << part << ": " << icon;
        EXPECT_EQ(kIconNumbers.count(std::atoi(icon.c_str() + prefix.size())), 1u) << icon;
    }
}

TEST_F(DriverDbTest, ShippedFileStartsWithEmptyFolderAndThreeDownloads) {
    OpenShippedCopy();
    db.LoadSettings();
    EXPECT_EQ(g_downLoadDir, L"");
    EXPECT_EQ(g_maxDownLoadsText, L"3");
    EXPECT_EQ(g_maxDownLoads, 3);
}

TEST_F(DriverDbTest, UnknownPartLeavesIconAsPassed) {
    OpenShippedCopy();
    std::string icon = "caller's";
    EXPECT_TRUE(db.QueryPartIcon("不存在的分类", icon));
    EXPECT_EQ(icon, "caller's");
}

TEST_F(DriverDbTest, NullOrEmptyIconReadsAsEmpty) {
    OpenShippedCopy();
    Exec("insert into tb_part values('无图标', '')");
    std::string icon = "caller's";
    EXPECT_TRUE(db.QueryPartIcon("无图标", icon));
    EXPECT_EQ(icon, "");
}

TEST_F(DriverDbTest, SettingsRoundTripNewestRowWins) {
    OpenShippedCopy();
    const int before = SettingsRows();
    g_downLoadDir = L"/home/用户/驱动下载";
    g_maxDownLoadsText = L"5";
    EXPECT_TRUE(db.SaveSettings());
    g_downLoadDir = L"/data/第二个目录";
    g_maxDownLoadsText = L"2";
    EXPECT_TRUE(db.SaveSettings());
    EXPECT_EQ(SettingsRows(), before + 2);

    g_downLoadDir.clear();
    g_maxDownLoadsText.clear();
    db.LoadSettings();
    EXPECT_EQ(g_downLoadDir, L"/data/第二个目录");
    EXPECT_EQ(g_maxDownLoadsText, L"2");
    EXPECT_EQ(g_maxDownLoads, 2);
}

// Counts the settings would not accept give the installed count for the run;
// the stored row and its folder stay as they are.
TEST_F(DriverDbTest, AnUnusableStoredCountGivesTheInstalledCount) {
    OpenShippedCopy();
    // The shipped table takes no NULL; a table of another making may.
    Exec(
        "create table old_set as select * from tb_set; drop table tb_set;"
        "create table tb_set (id integer primary key autoincrement, localpath text, newdevpath text);"
        "insert into tb_set select * from old_set; drop table old_set");
    const char* counts[] = {"'0'", "'-1'", "'abc'", "NULL",  "999999999999", "'7'",
                            "''",  "' 4'", "'04'",  "'4.0'", "'x4'",         "'4 '"};
    for (const char* count : counts) {
        Exec(std::string("insert into tb_set (localpath, newdevpath) values ('/data/驱动', ") + count + ")");
        g_maxDownLoads = 9;
        db.LoadSettings();
        EXPECT_EQ(g_maxDownLoads, 3) << count;
        EXPECT_EQ(g_maxDownLoadsText, L"3") << count;
        EXPECT_EQ(g_downLoadDir, L"/data/驱动") << count;
    }
    EXPECT_EQ(NewestRow(), (std::vector<std::string>{"/data/驱动", "4 "})) << "the stored row stays";
    for (const char* count : {"1", "4", "6"}) {
        Exec(std::string("insert into tb_set (localpath, newdevpath) values ('/data/驱动', '") + count +
             "')");
        db.LoadSettings();
        EXPECT_EQ(g_maxDownLoads, count[0] - '0') << count;
        EXPECT_EQ(g_maxDownLoadsText, std::wstring(1, static_cast<wchar_t>(count[0]))) << count;
    }
}

// Values that a statement built by printf would break or be changed by.
TEST_F(DriverDbTest, QuotesInjectionAndLongValuesAreStoredAndComparedExactly) {
    OpenShippedCopy();
    const std::wstring longDir = L"/长目录/" + std::wstring(3000, L'目');  // far beyond 1023 bytes
    const std::wstring values[] = {
        L"/home/o'brien/drivers", L"x' OR '1'='1", L"'); DROP TABLE tb_set; --", L"''", longDir,
    };
    for (const std::wstring& value : values) {
        const int before = SettingsRows();
        g_downLoadDir = value;
        g_maxDownLoadsText = value.size() < 100 ? value : L"4";
        db.SaveSettings();
        ASSERT_EQ(SettingsRows(), before + 1) << "tb_set intact, one row added";
        g_downLoadDir.clear();
        g_maxDownLoadsText.clear();
        db.LoadSettings();
        EXPECT_EQ(g_downLoadDir, value);
        EXPECT_EQ(os::Utf8ToWideLossy(NewestRow().at(1)), value.size() < 100 ? value : L"4");
    }

    // A printf-built lookup would match every row with this name.
    std::string icon = "caller's";
    EXPECT_TRUE(db.QueryPartIcon("x' OR '1'='1", icon));
    EXPECT_EQ(icon, "caller's");
    EXPECT_TRUE(db.QueryPartIcon("'); DROP TABLE tb_part; --", icon));
    EXPECT_EQ(icon, "caller's");
    EXPECT_TRUE(db.QueryPartIcon("芯片组", icon));
    EXPECT_NE(icon, "caller's") << "tb_part intact";

    const std::string longPart(2000, 'p');
    Exec("insert into tb_part values('Wi-Fi ''6E''', '_skin.sys.dirver.icon_9')");
    Exec("insert into tb_part values('" + longPart + "', '_skin.sys.dirver.icon_10')");
    EXPECT_TRUE(db.QueryPartIcon("Wi-Fi '6E'", icon));
    EXPECT_EQ(icon, "_skin.sys.dirver.icon_9");
    EXPECT_TRUE(db.QueryPartIcon(longPart, icon));
    EXPECT_EQ(icon, "_skin.sys.dirver.icon_10");
}

TEST_F(DriverDbTest, TaskIdsCountOnAcrossCloseAndReopen) {
    OpenShippedCopy();
    EXPECT_EQ(db.NextTaskId(), 1);
    EXPECT_EQ(db.NextTaskId(), 2);
    EXPECT_TRUE(db.Close());
    ASSERT_TRUE(db.OpenIn(FolderText()));
    EXPECT_EQ(db.NextTaskId(), 3);
}

TEST_F(DriverDbTest, EmptySettingsTableGivesTheInstalledSettings) {
    OpenShippedCopy();
    Exec("delete from tb_set");
    db.LoadSettings();
    ExpectInstalledSettings("no row");
}

// A file that holds nothing gets the installed tables and rows, the same as
// the shipped file's, and keeps what is saved into it.
TEST_F(DriverDbTest, MissingOrEmptyFileGetsTheInstalledTables) {
    const fs::path file = folder / "driverdownload.db3";
    const fs::path shipped =
        fs::path(g_stringConverter.WideToMultiByte(os::ExecutableDir())) / file.filename();
    const std::string everything =
        "select type, name, sql from sqlite_master union all select '', partname, iconname from tb_part "
        "union all select id, localpath, newdevpath from tb_set";
    for (const bool empty : {false, true}) {
        fs::remove(file);
        if (empty) std::ofstream(file.string()).close();
        ASSERT_TRUE(db.OpenIn(FolderText())) << empty;
        EXPECT_EQ(Rows(everything), Rows(everything, shipped)) << empty;
        std::string icon;
        EXPECT_TRUE(db.QueryPartIcon("芯片组", icon)) << empty;
        EXPECT_EQ(icon.rfind("_skin.sys.dirver.icon_", 0), 0u) << empty;
        g_downLoadDir = L"unchanged dir";
        db.LoadSettings();
        ExpectInstalledSettings(empty ? "empty file" : "missing file");

        g_downLoadDir = L"/data/驱动";
        g_maxDownLoadsText = L"5";
        db.SaveSettings();
        db.Close();
        g_downLoadDir.clear();
        ASSERT_TRUE(db.OpenIn(FolderText()));
        db.LoadSettings();
        EXPECT_EQ(g_downLoadDir, L"/data/驱动") << empty;
        EXPECT_EQ(g_maxDownLoads, 5) << empty;
        db.Close();
    }
}

// Random bytes, text, zeros or a single byte (which SQLite takes for an
// empty database) are never written to; the run gets the installed settings.
TEST_F(DriverDbTest, AFileThatIsNotADatabaseIsLeftAsItIs) {
    const fs::path file = folder / "driverdownload.db3";
    std::string randomBytes(4096, '\0');
    std::ifstream("/dev/urandom", std::ios::binary).read(randomBytes.data(), 4096);
    const std::string values[] = {randomBytes, "not a database\n", std::string(100, '\0'),
                                  std::string(1, 'x')};
    for (const std::string& value : values) {
        std::ofstream(file.string(), std::ios::binary | std::ios::trunc) << value;
        ASSERT_TRUE(db.OpenIn(FolderText()));
        std::string icon = "caller's";
        EXPECT_FALSE(db.QueryPartIcon("芯片组", icon));
        EXPECT_EQ(icon, "caller's");
        g_downLoadDir = L"unchanged dir";
        db.LoadSettings();
        ExpectInstalledSettings(std::to_string(value.size()) + " bytes");
        g_maxDownLoadsText = L"5";
        EXPECT_TRUE(db.SaveSettings());
        db.Close();
        std::ifstream in(file.string(), std::ios::binary);
        const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(after == value) << value.size() << " bytes changed";
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
            << "nothing beside it";
    }
}

// Another process in the middle of a write: the run does not wait for it.
TEST_F(DriverDbTest, ADatabaseLockedByAnotherGivesTheInstalledSettings) {
    OpenShippedCopy();
    Exec("insert into tb_set (localpath, newdevpath) values ('/data/驱动', '5')");
    db.Close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "driverdownload.db3").string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(db.OpenIn(FolderText()));
    db.LoadSettings();
    ExpectInstalledSettings("locked");
    sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    db.LoadSettings();
    EXPECT_EQ(g_maxDownLoads, 5) << "once the lock is gone";
}

// Another program adding the tables to the same empty file at the same
// time: they are added once.
TEST_F(DriverDbTest, TablesAddedAtOnceByTwoAreAddedOnce) {
    std::ofstream((folder / "driverdownload.db3").string()).close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "driverdownload.db3").string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, kInstalledSchema, nullptr, nullptr, nullptr), SQLITE_OK);
    // The object sees an empty file and waits for the other's transaction.
    std::thread opening([&] { EXPECT_TRUE(db.OpenIn(FolderText())); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(sqlite3_exec(other, "commit", nullptr, nullptr, nullptr), SQLITE_OK);
    opening.join();
    sqlite3_close(other);
    EXPECT_EQ(SettingsRows(), 1);
    EXPECT_EQ(Rows("select count(*) from tb_part"), std::vector<std::string>{"7"});
}

TEST_F(DriverDbTest, UnopenableFileAndClosedObjectFailQuietly) {
    std::string icon = "caller's";
    EXPECT_FALSE(db.QueryPartIcon("芯片组", icon)) << "never opened";
    db.LoadSettings();
    EXPECT_TRUE(db.SaveSettings());

    EXPECT_FALSE(db.OpenIn(FolderText() + L"no such folder/"));
    EXPECT_FALSE(db.QueryPartIcon("芯片组", icon));
    EXPECT_EQ(icon, "caller's");
    db.LoadSettings();
    ExpectInstalledSettings("unopenable");
    EXPECT_TRUE(db.SaveSettings());
    EXPECT_TRUE(db.Close());
    EXPECT_TRUE(db.Close());
}

TEST(DriverDbProgramFolder, OpensTheFileBesideTheProgram) {
    CDriverDb db;
    ASSERT_TRUE(db.Open());
    std::string icon;
    EXPECT_TRUE(db.QueryPartIcon("芯片组", icon));
    EXPECT_EQ(icon.rfind("_skin.sys.dirver.icon_", 0), 0u);
}
