#include "os/IniFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "os/TextFile.h"
#include "os/UnicodeText.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class IniFile : public ::testing::Test {
protected:
    // Writes the bytes to a file and names it as the program would.
    std::wstring Write(const std::string& bytes) {
        const fs::path file = dir_ / ("f" + std::to_string(count_++) + ".ini");
        std::ofstream(file, std::ios::binary) << bytes;
        const std::string narrow = file.string();
        return std::wstring(narrow.begin(), narrow.end());
    }

    // The value read, or "<none>" when the call said there is none (then the
    // out text must be as it was).
    std::wstring Read(const std::wstring& file, const std::wstring& section, const std::wstring& key) {
        std::wstring value = L"<none>";
        const bool found = os::ReadIniValue(section, key, file, value);
        EXPECT_EQ(found, value != L"<none>");
        return value;
    }

    pelltest::TempFolder folder_{"pell_ini_"};
    const fs::path& dir_ = folder_.Path();
    int count_ = 0;
};

TEST_F(IniFile, ReadsAsTheProfileCallDoes) {
    const std::wstring file = Write(
        "DeviceType=before any section\r\n"
        "[Other]\r\n"
        "DeviceType=other\r\n"
        "  [ type ]  \r\n"
        ";DeviceType=commented\r\n"
        "  devicetype =   dGVzdA==  \r\n"
        "DeviceType=second\r\n"
        "Quoted=\"  kept inside  \"\r\n"
        "Single='x'\r\n"
        "Unbalanced=\"x'\r\n"
        "Empty=\r\n"
        "NoEquals\r\n"
        "[Type]\r\n"
        "Later=from a second section of the name\n");
    EXPECT_EQ(Read(file, L"Type", L"DeviceType"), L"dGVzdA==");
    EXPECT_EQ(Read(file, L"TYPE", L"DEVICETYPE"), L"dGVzdA==");
    EXPECT_EQ(Read(file, L"Other", L"DeviceType"), L"other");
    EXPECT_EQ(Read(file, L"Type", L"Quoted"), L"  kept inside  ");
    EXPECT_EQ(Read(file, L"Type", L"Single"), L"x");
    EXPECT_EQ(Read(file, L"Type", L"Unbalanced"), L"\"x'");
    EXPECT_EQ(Read(file, L"Type", L"Empty"), L"<none>");
    EXPECT_EQ(Read(file, L"Type", L"NoEquals"), L"<none>");
    EXPECT_EQ(Read(file, L"Type", L"Missing"), L"<none>");
    EXPECT_EQ(Read(file, L"Type", L"Later"), L"<none>");
    EXPECT_EQ(Read(file, L"Nowhere", L"DeviceType"), L"<none>");
}

TEST_F(IniFile, CutsLongValuesTo255Characters) {
    const std::wstring file = Write("[Type]\nDeviceType=" + std::string(300, 'v') + "\n");
    EXPECT_EQ(Read(file, L"Type", L"DeviceType"), std::wstring(255, L'v'));
}

TEST_F(IniFile, ReadsUtf8AndCodePage936) {
    // "[类型]" / "名称=驱动" in UTF-8 with a byte-order mark, then in code page 936.
    const std::wstring utf8 =
        Write("\xEF\xBB\xBF[\xE7\xB1\xBB\xE5\x9E\x8B]\n\xE5\x90\x8D\xE7\xA7\xB0=\xE9\xA9\xB1\xE5\x8A\xA8\n");
    const std::wstring chs = Write("[\xC0\xE0\xD0\xCD]\r\n\xC3\xFB\xB3\xC6=\xC7\xFD\xB6\xAF\r\n");
    EXPECT_EQ(Read(utf8, L"类型", L"名称"), L"驱动");
    EXPECT_EQ(Read(chs, L"类型", L"名称"), L"驱动");
}

TEST_F(IniFile, AMissingFileReadsAsEmpty) {
    EXPECT_EQ(Read((dir_ / "absent.ini").wstring(), L"Type", L"DeviceType"), L"<none>");
    EXPECT_EQ(Read(dir_.wstring(), L"Type", L"DeviceType"), L"<none>");
    EXPECT_EQ(Read(Write(""), L"Type", L"DeviceType"), L"<none>");
}

// A value whose line the 64 KiB bound cuts is not read in part, and nothing
// after the bound is read at all.
TEST_F(IniFile, ReadsOnlyWholeLinesOfTheFirst64KiB) {
    constexpr size_t kBound = 64 * 1024;
    const std::string head = "[Type]\n";
    std::string text = head;
    while (text.size() < kBound - 8 - 101) text += std::string(100, ';') + "\n";
    // Comment lines up to 8 bytes short of the bound.
    text += std::string(kBound - 8 - text.size() - 1, ';') + "\n";
    const std::wstring straddling = Write(text + "DeviceType=" + std::string(20, 'v') + "\n");
    EXPECT_EQ(Read(straddling, L"Type", L"DeviceType"), L"<none>");
    const std::wstring after = Write(text + std::string(7, ';') + "\nDeviceType=late\n");
    EXPECT_EQ(Read(after, L"Type", L"DeviceType"), L"<none>");
    // Early in a file as long, the value is read.
    const std::wstring early = Write(head + "DeviceType=early\n" + text.substr(head.size()));
    EXPECT_EQ(Read(early, L"Type", L"DeviceType"), L"early");
}

// What reading one settings file gave, in a child process with a time limit
// and a memory limit: a read that waits for ever or grows without bound ends
// the child instead of holding or exhausting the test.
struct ReadOutcome {
    bool completed = false;
    long long bytes = -1;  // what the bounded reader gave; -1 for nothing
    std::string value;     // the settings value, "<none>" for none
};

constexpr unsigned kChildSeconds = 10;
// Room for the reads above the child's mappings when it starts, which under
// a sanitizer include the shadow memory.
constexpr rlim_t kChildExtraData = 256u << 20;
constexpr size_t kReadLimit = 64 * 1024;

rlim_t DataInUse() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmData:", 0) == 0) return std::strtoull(line.c_str() + 7, nullptr, 10) * 1024;
    return 0;
}

// The child's part: both reads, reported as "<bytes>\n<value>" on `out`.
// It never returns into the test, whatever the reads do.
[[noreturn]] void ReadAndReport(const std::wstring& file, int out) {
    int code = 3;
    try {
        ::alarm(kChildSeconds);
        const rlim_t data = DataInUse() + kChildExtraData;
        const rlimit limit{data, data};
        if (::setrlimit(RLIMIT_DATA, &limit) != 0) ::_exit(2);
        const std::optional<std::string> bytes = os::ReadTextFile(os::WideToUtf8(file).value(), kReadLimit);
        std::wstring value = L"<none>";
        os::ReadIniValue(L"Type", L"DeviceType", file, value);
        const std::string report = std::to_string(bytes ? static_cast<long long>(bytes->size()) : -1) + "\n" +
                                   os::WideToUtf8Lossy(value);
        if (::write(out, report.data(), report.size()) == static_cast<ssize_t>(report.size())) code = 0;
    } catch (...) {
        code = 4;
    }
    ::_exit(code);
}

ReadOutcome ReadInChild(const std::wstring& file) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        ReadAndReport(file, fds[1]);
    }
    ::close(fds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        report.append(buffer, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    const size_t newline = report.find('\n');
    return {true, std::stoll(report.substr(0, newline)), report.substr(newline + 1)};
}

// Only a regular file at the settings file's own name is read, and only its
// first part: anything else reads as no file, at once.
TEST_F(IniFile, ReadsOnlyARegularFileAndOnlyItsFirstPart) {
    const std::string settings = "[Type]\r\nDeviceType=dGVzdA==\r\n";
    const fs::path outside = dir_ / "outside.ini";
    std::ofstream(outside, std::ios::binary) << settings;

    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        long long bytes;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"regular file", [&](const fs::path& at) { std::ofstream(at, std::ios::binary) << settings; },
         static_cast<long long>(settings.size()), "dGVzdA=="},
        // 1 GiB, a hole after the settings: read whole, it would exceed the
        // child's memory limit.
        {"file past the bound",
         [&](const fs::path& at) {
             std::ofstream(at, std::ios::binary) << settings;
             fs::resize_file(at, 1ull << 30);
         },
         static_cast<long long>(settings.size()), "dGVzdA=="},
        {"named pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, -1, "<none>"},
        {"link to a file outside", [&](const fs::path& at) { fs::create_symlink(outside, at); }, -1,
         "<none>"},
        {"link to /dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }, -1, "<none>"},
        {"folder", [](const fs::path& at) { fs::create_directory(at); }, -1, "<none>"},
    };
    int count = 0;
    for (const Case& c : cases) {
        const fs::path at = dir_ / ("case" + std::to_string(count++)) / "DeviceInfo.ini";
        fs::create_directory(at.parent_path());
        c.make(at);
        const ReadOutcome outcome = ReadInChild(at.wstring());
        EXPECT_TRUE(outcome.completed) << c.what;
        EXPECT_EQ(outcome.bytes, c.bytes) << c.what;
        EXPECT_EQ(outcome.value, c.value) << c.what;
    }
}

}  // namespace
