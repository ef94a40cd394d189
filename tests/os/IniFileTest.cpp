#include "os/IniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "os/TextFile.h"
#include "os/UnicodeText.h"
#include "tests/support/BoundedChild.h"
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

constexpr unsigned kChildSeconds = 10;
constexpr size_t kChildMaxGrowth = 32u << 20;
constexpr size_t kReadLimit = 64 * 1024;

// Both reads of one settings file, in a child that a read which waits for
// ever or grows without bound ends: "<bytes read, -1 for none> <value>".
std::optional<std::string> ReadInChild(const fs::path& file) {
    return pelltest::RunInBoundedChild(
        [&] {
            const std::optional<std::string> bytes = os::ReadTextFile(file.string(), kReadLimit);
            std::wstring value = L"<none>";
            os::ReadIniValue(L"Type", L"DeviceType", file.wstring(), value);
            return std::to_string(bytes ? static_cast<long long>(bytes->size()) : -1) + " " +
                   os::WideToUtf8Lossy(value);
        },
        kChildSeconds, kChildMaxGrowth);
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
        std::string outcome;
    };
    const std::string whole = std::to_string(settings.size()) + " dGVzdA==";
    const std::vector<Case> cases = {
        {"regular file", [&](const fs::path& at) { std::ofstream(at, std::ios::binary) << settings; }, whole},
        // 1 GiB, a hole after the settings: read whole, it would exceed the
        // child's memory limit.
        {"file past the bound",
         [&](const fs::path& at) {
             std::ofstream(at, std::ios::binary) << settings;
             fs::resize_file(at, 1ull << 30);
         },
         whole},
        {"named pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "-1 <none>"},
        {"link to a file outside", [&](const fs::path& at) { fs::create_symlink(outside, at); }, "-1 <none>"},
        {"link to /dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }, "-1 <none>"},
        {"folder", [](const fs::path& at) { fs::create_directory(at); }, "-1 <none>"},
    };
    int count = 0;
    for (const Case& c : cases) {
        const fs::path at = dir_ / ("case" + std::to_string(count++)) / "DeviceInfo.ini";
        fs::create_directory(at.parent_path());
        c.make(at);
        EXPECT_EQ(ReadInChild(at).value_or("<no result in time and memory>"), c.outcome) << c.what;
    }
}

}  // namespace
