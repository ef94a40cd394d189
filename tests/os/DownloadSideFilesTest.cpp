// The engine's record beside a partial file, and what the side files of a
// target on a real folder leave to a download of one address.
#include "os/DownloadSideFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/BoundedChild.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr char kUrl[] = "https://127.0.0.1:8443/files/setup.exe";

TEST(PartialRecord, ReadsWhatIsWrittenAndNothingElse) {
    const os::PartialRecord record{kUrl, "\"setup.exe-v1\"", {2049, 1234567}};
    const std::string text = os::FormatPartialRecord(record);
    EXPECT_EQ(text, std::string("dravolin-partial 2\n") + kUrl + "\n\"setup.exe-v1\"\n2049\n1234567\n");
    const auto read = os::ParsePartialRecord(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->url, record.url);
    EXPECT_EQ(read->validator, record.validator);
    EXPECT_EQ(read->partial, record.partial);
    // What a longer record written before leaves after a shorter one.
    EXPECT_TRUE(os::ParsePartialRecord(text + "4567\n"));
    EXPECT_EQ(os::ParsePartialRecord("dravolin-partial 2\nu\n\n1\n2\n")->validator, "");

    const char* notRecords[] = {
        "",
        "dravolin-partial 1\nu\n\"v\"\n",  // of the earlier version
        "dravolin-partial 2\nu\n\"v\"\n1\n",
        "dravolin-partial 2\nu\n\"v\"\n1\n2",
        "dravolin-partial 2\n\n\"v\"\n1\n2\n",
        "dravolin-partial 2\nu\n\"v\"\nx\n2\n",
        "dravolin-partial 2\nu\n\"v\"\n1\n-2\n",
        "MZ\x90\n",
    };
    for (const char* text : notRecords) EXPECT_FALSE(os::ParsePartialRecord(text)) << text;
}

class SideFiles : public ::testing::Test {
protected:
    std::string Target() const { return (folder / "setup.exe").string(); }
    std::string Partial() const { return Target() + ".part"; }
    std::string Record() const { return Target() + ".part.meta"; }

    void MakePartial() { std::ofstream(Partial()) << "some bytes"; }
    void WriteRecordFor(const std::string& url, const std::string& file) {
        struct stat info {};
        ASSERT_EQ(::lstat(file.c_str(), &info), 0);
        std::ofstream(Record()) << os::FormatPartialRecord({url, "\"v\"", os::IdentityOf(info)});
    }

public:
    void Nothing() {}
    void RecordAlone() {
        MakePartial();
        WriteRecordFor("https://x/other.exe", Partial());
        fs::remove(Partial());
    }
    void OwnPartial() {
        MakePartial();
        WriteRecordFor(kUrl, Partial());
    }
    void PartialOfAnotherAddress() {
        MakePartial();
        WriteRecordFor("https://x/other.exe", Partial());
    }
    void PartialWithoutRecord() { MakePartial(); }
    void RecordOfAnotherFile() {
        std::ofstream(folder / "elsewhere") << "x";
        WriteRecordFor(kUrl, (folder / "elsewhere").string());
        MakePartial();
    }
    void LinkAtThePartial() {
        std::ofstream(folder / "elsewhere") << "x";
        fs::create_symlink(folder / "elsewhere", Partial());
        WriteRecordFor(kUrl, Partial());
    }
    void LinkAtTheRecord() {
        std::ofstream(folder / "record") << os::FormatPartialRecord({kUrl, "", {}});
        fs::create_symlink(folder / "record", Record());
    }
    void FolderAtThePartial() { fs::create_directory(Partial()); }
    void FileAtTheRecord() { std::ofstream(Record()) << "another program's notes"; }

    pelltest::TempFolder folder{"side_files_"};
};

struct SideFilesCase {
    const char* name;
    void (SideFiles::*make)();
    os::SideFiles::State state;
};

TEST_F(SideFiles, OnlyNothingARecordAloneOrTheAddressesOwnPartialLeaveThePath) {
    using State = os::SideFiles::State;
    const SideFilesCase cases[] = {
        {"nothing", &SideFiles::Nothing, State::kFree},
        {"a record alone", &SideFiles::RecordAlone, State::kFree},
        {"the address's own partial file", &SideFiles::OwnPartial, State::kOwn},
        {"another address's partial file", &SideFiles::PartialOfAnotherAddress, State::kTaken},
        {"a partial file without a record", &SideFiles::PartialWithoutRecord, State::kTaken},
        {"a record of another file", &SideFiles::RecordOfAnotherFile, State::kTaken},
        {"a link at the partial file", &SideFiles::LinkAtThePartial, State::kTaken},
        {"a link at the record", &SideFiles::LinkAtTheRecord, State::kTaken},
        {"a folder at the partial file", &SideFiles::FolderAtThePartial, State::kTaken},
        {"a file at the record", &SideFiles::FileAtTheRecord, State::kTaken},
    };
    for (const SideFilesCase& c : cases) {
        for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove_all(entry.path());
        ASSERT_NO_FATAL_FAILURE((this->*c.make)()) << c.name;
        EXPECT_EQ(os::JudgeSideFiles(Target(), kUrl).state, c.state) << c.name;
        EXPECT_EQ(os::SideFilesFree(fs::path(Target()).wstring(), kUrl), c.state != State::kTaken) << c.name;
    }
}

// The record lies in the download folder, where anything may stand at its
// name: only a regular file of a record's size is read, at once. Each
// judgement runs in a child that a wait for ever or an unbounded read ends.
TEST_F(SideFiles, WhatStandsAtTheRecordIsJudgedAtOnceAndInBoundedMemory) {
    using State = os::SideFiles::State;
    const auto ownRecordAt = [this](const fs::path& at) {
        struct stat info {};
        ASSERT_EQ(::lstat(Partial().c_str(), &info), 0);
        std::ofstream(at) << os::FormatPartialRecord({kUrl, "\"v\"", os::IdentityOf(info)});
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        State state;
    };
    const Case cases[] = {
        {"the partial file's own record", ownRecordAt, State::kOwn},
        // A hole of 1 GiB after the record: read whole, it would pass the
        // child's memory bound.
        {"the own record with 1 GiB after it",
         [&](const fs::path& at) {
             ownRecordAt(at);
             fs::resize_file(at, 1ull << 30);
         },
         State::kTaken},
        {"a named pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, State::kTaken},
        {"a link to the own record outside",
         [&](const fs::path& at) {
             ownRecordAt(folder / "outside.meta");
             fs::create_symlink(folder / "outside.meta", at);
         },
         State::kTaken},
        {"a link to /dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
         State::kTaken},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }, State::kTaken},
    };
    for (const Case& c : cases) {
        for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove_all(entry.path());
        MakePartial();
        ASSERT_NO_FATAL_FAILURE(c.make(Record())) << c.name;
        const std::optional<std::string> state = pelltest::RunInBoundedChild(
            [&] { return std::to_string(static_cast<int>(os::JudgeSideFiles(Target(), kUrl).state)); }, 10,
            32u << 20);
        EXPECT_EQ(state.value_or("<no answer in time and memory>"), std::to_string(static_cast<int>(c.state)))
            << c.name;
    }
}

}  // namespace
