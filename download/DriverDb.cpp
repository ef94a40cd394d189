#include "download/DriverDb.h"

#include <sqlite3.h>

#include <cwchar>

#include "download/InstalledSchema.h"
#include "download/StringConverter.h"
#include "os/FileSize.h"
#include "os/ModulePath.h"

namespace {

constexpr const wchar_t* kDatabaseFileName = L"driverdownload.db3";
constexpr int kBusyTimeoutMs = 30000;
// Another program adding the same tables to the same file takes milliseconds.
constexpr int kCreateWaitMs = 5000;
// The settings row of the installed database.
constexpr wchar_t kInstalledFolder[] = L"";
constexpr wchar_t kInstalledCount[] = L"3";

// A prepared statement, finalized on every path.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (db == nullptr || sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepared() const { return stmt_ != nullptr; }
    // Values travel as bound text, never inside the statement, so quotes
    // and any length are stored and compared exactly.
    bool BindText(int position, const std::string& value) {
        return sqlite3_bind_text64(stmt_, position, value.data(), value.size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8) == SQLITE_OK;
    }
    bool NextRow() { return sqlite3_step(stmt_) == SQLITE_ROW; }
    // A NULL value reads as empty text.
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        if (text == nullptr) return {};
        return std::string(reinterpret_cast<const char*>(text),
                           static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// A file that holds nothing (just made, or left empty) gets the installed
// tables and rows, all or none. Its size comes from the file system: SQLite
// takes a file of one byte for an empty database too, and would write over
// it. When another program starting at the same time added them first, the
// text fails at its first CREATE TABLE and nothing is added twice.
void AddInstalledTablesToEmptyFile(sqlite3* db, const std::string& path) {
    if (os::FileSize(path) != 0) return;
    sqlite3_busy_timeout(db, kCreateWaitMs);
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        if (sqlite3_exec(db, kInstalledSchema, nullptr, nullptr, nullptr) == SQLITE_OK)
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // Loading the settings waits for nobody.
    sqlite3_busy_timeout(db, 0);
}

}  // namespace

bool IsAcceptedDownloadCount(const std::wstring& text) {
    return text.size() == 1 && text[0] >= L'1' && text[0] <= L'6';
}

CDriverDb::~CDriverDb() {
    Close();
}

bool CDriverDb::SetProgramDir() {
    dir = os::ExecutableDir();
    return true;
}

bool CDriverDb::Open() {
    SetProgramDir();
    return OpenIn(dir);
}

bool CDriverDb::OpenIn(const std::wstring& folder) {
    Close();
    dir = folder;
    const std::string path = g_stringConverter.WideToMultiByte(dir + kDatabaseFileName);
    // The handle is kept even when the open fails: later statements then
    // fail at prepare, as they would on the platform's own open call.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return false;
    AddInstalledTablesToEmptyFile(db, path);
    return true;
}

bool CDriverDb::Close() {
    if (db != nullptr) {
        sqlite3_close(db);
        db = nullptr;
    }
    return true;
}

bool CDriverDb::QueryPartIcon(const std::string& partName, std::string& iconName) {
    if (db != nullptr) sqlite3_busy_timeout(db, kBusyTimeoutMs);
    Statement query(db, "select iconname from tb_part where partname=? limit 0,1");
    if (!query.Prepared() || !query.BindText(1, partName)) return false;
    while (query.NextRow()) iconName = query.Text(0);
    return true;
}

void CDriverDb::LoadSettings() {
    std::wstring folder = kInstalledFolder;
    std::wstring count = kInstalledCount;
    Statement query(db, "select * from tb_set order by id desc limit 1");
    if (query.Prepared() && query.NextRow()) {
        folder = g_stringConverter.MultiByteToWide(query.Text(1));
        count = g_stringConverter.MultiByteToWide(query.Text(2));
    }
    // With a count of 0 no download would ever start.
    if (!IsAcceptedDownloadCount(count)) count = kInstalledCount;
    g_downLoadDir = folder;
    g_maxDownLoadsText = count;
    g_maxDownLoads = static_cast<int32_t>(std::wcstol(count.c_str(), nullptr, 10));
}

bool CDriverDb::SaveSettings() {
    const std::string localPath = g_stringConverter.WideToMultiByte(g_downLoadDir);
    const std::string count = g_stringConverter.WideToMultiByte(g_maxDownLoadsText);
    Statement insert(db, "INSERT INTO tb_set(localpath,newdevpath ) VALUES (?,?)");
    // A failed insert is not reported: the settings stay in effect for this run.
    if (insert.Prepared() && insert.BindText(1, localPath) && insert.BindText(2, count)) insert.NextRow();
    return true;
}

int32_t CDriverDb::NextTaskId() {
    return ++lastTaskId;
}
