// The marks that tell which download a file holds, on real files.
#include "os/DownloadOrigin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "os/PathExists.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserAttributes.h"

namespace {

namespace fs = std::filesystem;

constexpr char kUrl[] = "https://127.0.0.1:8443/files/setup.exe";

class DownloadOrigin : public ::testing::Test {
protected:
    void SetUp() override {
        if (!pelltest::KeepsUserAttributes(folder.Path()))
            GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
    }
    std::wstring Made(const std::string& name) {
        std::ofstream(folder / name) << "bytes";
        return (folder / name).wstring();
    }

    pelltest::TempFolder folder{"download_origin_"};
};

TEST_F(DownloadOrigin, AMarkGoesWithItsFileAndOnlyRegularFilesHaveOne) {
    const std::wstring file = Made("setup.exe");
    EXPECT_EQ(os::DownloadOrigin(file), std::nullopt);
    ASSERT_TRUE(pelltest::MarkAsDownloadOf(folder / "setup.exe", kUrl));
    EXPECT_EQ(os::DownloadOrigin(file), kUrl);
    ASSERT_TRUE(pelltest::MarkAsDownloadOf(folder / "setup.exe", "https://x/other.exe"));
    EXPECT_EQ(os::DownloadOrigin(file), "https://x/other.exe");

    fs::rename(folder / "setup.exe", folder / "moved.exe");
    EXPECT_EQ(os::DownloadOrigin((folder / "moved.exe").wstring()), "https://x/other.exe");

    // A link to a marked file is no marked file, and its mark is not followed.
    fs::create_symlink(folder / "moved.exe", folder / "link.exe");
    EXPECT_EQ(os::DownloadOrigin((folder / "link.exe").wstring()), std::nullopt);
    EXPECT_FALSE(pelltest::MarkAsDownloadOf(folder / "link.exe", kUrl));
    EXPECT_EQ(os::DownloadOrigin((folder / "moved.exe").wstring()), "https://x/other.exe");
}

TEST_F(DownloadOrigin, WhatLiesAtAPath) {
    fs::create_directory(folder / "dir");
    fs::create_symlink(folder / "gone", folder / "dangling");
    Made("plain");
    const struct {
        const char* name;
        bool exists;
    } cases[] = {{"missing", false}, {"dir", true}, {"dangling", true}, {"plain", true}};
    for (const auto& c : cases) {
        const std::wstring path = (folder / c.name).wstring();
        EXPECT_EQ(os::EntryExists(path), c.exists) << c.name;
        EXPECT_EQ(os::DownloadOrigin(path), std::nullopt) << c.name;
    }
    EXPECT_FALSE(pelltest::MarkAsDownloadOf(folder / "missing", kUrl));
    EXPECT_FALSE(os::EntryExists(L""));
}

}  // namespace
