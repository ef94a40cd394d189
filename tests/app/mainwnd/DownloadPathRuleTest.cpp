// The save-path rule and the claims of a list's paths as plain functions, with
// no window: what each part becomes, how a shared path is numbered, and who
// keeps which file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/mainwnd/DownloadPath.h"
#include "app/mainwnd/DownloadPathClaims.h"
#include "os/UnicodeText.h"
#include "tests/support/TempFolder.h"

namespace apptest {
namespace {

struct PartCase {
    std::wstring given;
    std::wstring folder;
    std::wstring file;
};

TEST(SavePathRule, FolderPartsLoseTheSevenCharactersFileNamesOnlyWhatConfinementMends) {
    const PartCase cases[] = {
        {L"M10/2:3", L"M1023", L"M10_2:3"},
        {L"x*y?", L"xy", L"x*y?"},
        {L"a?b<c>d*e:f\"g|h.exe", L"abcdef\"g|h.exe", L"a?b<c>d*e:f\"g|h.exe"},
        {L"a\\b", L"ab", L"a\\b"},
        {L"Win 11 64位", L"Win 11 64位", L"Win 11 64位"},
        {L"", L"", L"_"},
        {L".", L"_", L"_"},
        {L"..", L"_", L"_"},
        {L"...", L"...", L"..."},
        {L"/", L"_", L"_"},
        {L"*?", L"_", L"*?"},
        {L"../../../.bashrc", L".......bashrc", L".._.._.._.bashrc"},
        {L"/etc/passwd", L"etcpasswd", L"_etc_passwd"},
        {std::wstring(L"..\0/x", 5), L".._x", L"..__x"},
        {L"\x01\x1b[31m\x7f.exe", L"__[31m_.exe", L"__[31m_.exe"},
        {L"invoice\u202Etxt.exe", L"invoice_txt.exe", L"invoice_txt.exe"},
    };
    for (const PartCase& c : cases) {
        EXPECT_EQ(CleanFolderPart(c.given), c.folder) << testing::PrintToString(c.given);
        EXPECT_EQ(CleanFileName(c.given), c.file) << testing::PrintToString(c.given);
    }
}

// Every control character and direction control becomes "_" in every part;
// their neighbours stay.
TEST(SavePathRule, ControlAndDirectionCharactersBecomeUnderscores) {
    std::vector<wchar_t> replaced;
    for (wchar_t c = 0; c <= 0x1F; ++c) replaced.push_back(c);
    for (wchar_t c = 0x7F; c <= 0x9F; ++c) replaced.push_back(c);
    for (wchar_t c : {0x200E, 0x200F, 0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069})
        replaced.push_back(c);
    for (wchar_t c : replaced) {
        const std::wstring given = std::wstring(L"a") + c + L"b.exe";
        EXPECT_EQ(CleanFolderPart(given), L"a_b.exe") << std::hex << static_cast<int>(c);
        EXPECT_EQ(CleanFileName(given), L"a_b.exe") << std::hex << static_cast<int>(c);
    }
    for (wchar_t c : {0x20, 0x7E, 0xA0, 0x200D, 0x2010, 0x2029, 0x202F, 0x2065, 0x206A, 0x4E2D}) {
        const std::wstring given = std::wstring(L"a") + c + L"b.exe";
        EXPECT_EQ(CleanFolderPart(given), given) << std::hex << static_cast<int>(c);
        EXPECT_EQ(CleanFileName(given), given) << std::hex << static_cast<int>(c);
    }
}

std::wstring Repeat(std::wstring_view unit, size_t times) {
    std::wstring text;
    for (size_t i = 0; i < times; ++i) text += unit;
    return text;
}

size_t Bytes(const std::wstring& text) {
    return os::WideToUtf8Lossy(text).size();
}

// A folder part fits one name of the file system, 255 bytes; a longer one is
// cut after the last whole character that fits.
TEST(SavePathRule, AFolderPartIsCutToOneNameAtACharacterBoundary) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {Repeat(L"a", 254), Repeat(L"a", 254)},
        {Repeat(L"a", 255), Repeat(L"a", 255)},
        {Repeat(L"a", 256), Repeat(L"a", 255)},
        {Repeat(L"a", 1000), Repeat(L"a", 255)},
        // Three bytes a character.
        {Repeat(L"驱", 84) + L"ab", Repeat(L"驱", 84) + L"ab"},
        {Repeat(L"驱", 85), Repeat(L"驱", 85)},
        {Repeat(L"驱", 85) + L"a", Repeat(L"驱", 85)},
        {Repeat(L"驱", 333) + L"a", Repeat(L"驱", 85)},
        // 255 bytes end inside the 85th character and inside the 64th.
        {L"a" + Repeat(L"驱", 100), L"a" + Repeat(L"驱", 84)},
        {L"ab" + Repeat(L"\U0001F600", 100), L"ab" + Repeat(L"\U0001F600", 63)},
        // The seven characters go before the cut.
        {Repeat(L"*", 10) + Repeat(L"a", 300), Repeat(L"a", 255)},
    };
    for (const auto& [given, cut] : cases) {
        EXPECT_EQ(CleanFolderPart(given), cut) << Bytes(given) << " bytes";
        EXPECT_LE(Bytes(CleanFolderPart(given)), 255u);
    }
}

// A file name leaves room for the download's partial files beside it
// ("<name>.part.meta"): 245 bytes. A longer one is cut to 237, so that a
// number up to " (99999)" fits too, keeping an extension of up to 32 bytes.
TEST(SavePathRule, ALongFileNameIsCutKeepingAShortExtension) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {Repeat(L"a", 241) + L".exe", Repeat(L"a", 241) + L".exe"},
        {Repeat(L"a", 242) + L".exe", Repeat(L"a", 233) + L".exe"},
        {Repeat(L"a", 250) + L".exe", Repeat(L"a", 233) + L".exe"},
        {Repeat(L"a", 251) + L".exe", Repeat(L"a", 233) + L".exe"},
        {Repeat(L"a", 252) + L".exe", Repeat(L"a", 233) + L".exe"},
        {Repeat(L"a", 996) + L".exe", Repeat(L"a", 233) + L".exe"},
        {Repeat(L"a", 300), Repeat(L"a", 237)},
        {L"." + Repeat(L"a", 300), L"." + Repeat(L"a", 236)},
        {Repeat(L"驱", 80) + L".exe", Repeat(L"驱", 80) + L".exe"},
        // 233 bytes end inside the 78th character.
        {Repeat(L"驱", 81) + L".exe", Repeat(L"驱", 77) + L".exe"},
        {Repeat(L"驱", 100) + L".exe", Repeat(L"驱", 77) + L".exe"},
        {Repeat(L"驱", 100) + L"." + Repeat(L"驱", 10), Repeat(L"驱", 68) + L"." + Repeat(L"驱", 10)},
        // An extension of more than 32 bytes, its dot included, is cut as
        // part of the name.
        {L"setup." + Repeat(L"x", 31) + Repeat(L"a", 240), L"setup." + Repeat(L"x", 31) + Repeat(L"a", 200)},
        {L"setup." + Repeat(L"x", 300), L"setup." + Repeat(L"x", 231)},
        {Repeat(L"a", 300) + L"." + Repeat(L"x", 31), Repeat(L"a", 205) + L"." + Repeat(L"x", 31)},
        {Repeat(L"a", 300) + L"." + Repeat(L"x", 32), Repeat(L"a", 237)},
    };
    for (const auto& [given, cut] : cases) {
        EXPECT_EQ(CleanFileName(given), cut) << Bytes(given) << " bytes";
        EXPECT_LE(Bytes(CleanFileName(given)), 245u);
    }
}

// Numbered names fit as the file names do: a cut name takes its number
// beside it; one without room, or a number past the room, cuts the name
// before the number, or else the end of its extension.
TEST(SavePathRule, ANumberedNameOfALongNameFitsToo) {
    const std::wstring chinese = CleanFileName(Repeat(L"驱", 100) + L".exe");
    EXPECT_EQ(NumberedPath(L"m/o/c/" + chinese, 12), L"m/o/c/" + Repeat(L"驱", 77) + L" (12).exe");
    const std::wstring ascii = CleanFileName(Repeat(L"a", 1000) + L".exe");
    EXPECT_EQ(NumberedPath(L"m/o/c/" + ascii, 99999), L"m/o/c/" + Repeat(L"a", 233) + L" (99999).exe");
    EXPECT_EQ(NumberedPath(L"m/o/c/" + ascii, 100000), L"m/o/c/" + Repeat(L"a", 232) + L" (100000).exe");
    const std::pair<std::wstring, std::wstring> cases[] = {
        {Repeat(L"a", 241) + L".exe", Repeat(L"a", 237) + L" (2).exe"},
        {Repeat(L"a", 245), Repeat(L"a", 241) + L" (2)"},
        {L"a." + Repeat(L"x", 243), L" (2)." + Repeat(L"x", 240)},
    };
    for (const auto& [name, numbered] : cases) EXPECT_EQ(NumberedPath(L"m/" + name, 2), L"m/" + numbered);
}

// Two drivers whose long names cut to one path are two drivers of one save
// path: the second is numbered beside the first.
TEST(SavePathRule, LongNamesCutToOnePathAreToldApartByTheClaims) {
    const std::wstring first = DownloadSubpath({L"m", L"o", L"c", Repeat(L"驱", 90) + L"甲.exe"});
    const std::wstring second = DownloadSubpath({L"m", L"o", L"c", Repeat(L"驱", 90) + L"乙.exe"});
    ASSERT_EQ(first, second);
    const CDownloadPathClaims::ListedPaths listed = [&] {
        return std::vector<std::pair<int32_t, std::wstring>>{{1, first}, {2, second}};
    };
    const auto mayWriteAll = [](const std::wstring&) { return true; };
    CDownloadPathClaims claims;
    EXPECT_EQ(claims.Claim(1, L"/d", first, listed, mayWriteAll), L"m/o/c/" + Repeat(L"驱", 77) + L".exe");
    EXPECT_EQ(claims.Claim(2, L"/d", second, listed, mayWriteAll),
              L"m/o/c/" + Repeat(L"驱", 77) + L" (2).exe");
}

TEST(SavePathRule, TheSubpathJoinsTheCleanedPartsAndKeepsAnEmptySystem) {
    EXPECT_EQ(DownloadSubpath({L"M10/2:3", L"Win 11 64位", L"x*y?", L"a?b.exe"}),
              L"M1023/Win 11 64位/xy/a?b.exe");
    EXPECT_EQ(DownloadSubpath({L"M1", L"", L"网卡", L"n.exe"}), L"M1//网卡/n.exe");
    EXPECT_EQ(DownloadSubpath({L"..", L"/", L".", L".."}), L"_/_/_/_");
    EXPECT_EQ(FolderOf(L"M1//网卡/n.exe"), L"M1//网卡");
    EXPECT_EQ(FolderOf(L"n.exe"), L"n.exe");
}

TEST(SavePathRule, ANumberGoesBeforeTheExtensionOfTheFileNameOnly) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"m/o/c/setup.exe", L"m/o/c/setup (2).exe"},
        {L"m/o/c/archive.tar.gz", L"m/o/c/archive.tar (2).gz"},
        {L"m/o/c/_", L"m/o/c/_ (2)"},
        {L"m/o/c/.bashrc", L"m/o/c/.bashrc (2)"},
        {L"m/o.d/c/readme", L"m/o.d/c/readme (2)"},
        {L"m/o/c/a.", L"m/o/c/a (2)."},
        {L"setup.exe", L"setup (2).exe"},
    };
    for (const auto& [path, numbered] : cases) EXPECT_EQ(NumberedPath(path, 2), numbered) << path;
    EXPECT_EQ(NumberedPath(L"m/o/c/setup.exe", 12), L"m/o/c/setup (12).exe");
}

// A list of tasks by id and own path, counting how often it is asked for, and
// the files on disk that each task may not write, in the download folder or
// in another one.
class DownloadPathClaims : public ::testing::Test {
protected:
    static constexpr wchar_t kFolder[] = L"/d/Driver";

    std::wstring Claim(int32_t id, const std::wstring& folder = kFolder) {
        return claims.Claim(id, folder, own.at(id), listedPaths, [&](const std::wstring& path) {
            return !keptFrom[id].contains(path) && !keptFromAll[folder].contains(path);
        });
    }
    std::wstring Find(int32_t id, const std::wstring& folder = kFolder) {
        return claims.Find(id, folder, own.at(id));
    }

    std::map<int32_t, std::wstring> own{
        {1, L"m/o/c/setup.exe"}, {2, L"m/o/c/setup.exe"}, {3, L"m/o/c/setup (2).exe"},
        {4, L"m/o/c/setup.exe"}, {5, L"m/o/c/other.exe"}, {6, L"m/o/_/_"},
        {7, L"m/o/_/_"},
    };
    int asked = 0;
    CDownloadPathClaims::ListedPaths listedPaths = [this] {
        ++asked;
        return std::vector<std::pair<int32_t, std::wstring>>(own.begin(), own.end());
    };
    std::map<int32_t, std::set<std::wstring>> keptFrom;
    std::map<std::wstring, std::set<std::wstring>> keptFromAll;
    CDownloadPathClaims claims;
};

TEST_F(DownloadPathClaims, TheFirstKeepsItsPathLaterOnesAreNumberedPastEveryListedName) {
    EXPECT_EQ(Claim(5), L"m/o/c/other.exe");
    EXPECT_EQ(Claim(2), L"m/o/c/setup.exe");
    // "setup (2).exe" is task 3's own name, so the next number is taken.
    EXPECT_EQ(Claim(1), L"m/o/c/setup (3).exe");
    EXPECT_EQ(Claim(4), L"m/o/c/setup (4).exe");
    EXPECT_EQ(Claim(3), L"m/o/c/setup (2).exe");
    EXPECT_EQ(Claim(7), L"m/o/_/_");
    EXPECT_EQ(Claim(6), L"m/o/_/_ (2)");
    // Each keeps its claim, whoever asks again and in what order.
    for (int32_t id : {1, 2, 3, 4, 6, 7, 1}) EXPECT_EQ(Claim(id), Find(id)) << id;
    EXPECT_EQ(Find(1), L"m/o/c/setup (3).exe");
    EXPECT_EQ(Find(2), L"m/o/c/setup.exe");
    EXPECT_EQ(asked, 1);
}

TEST_F(DownloadPathClaims, ATaskNotListedClaimsNothingAndANewListStartsWithNoClaims) {
    EXPECT_EQ(Find(1), L"m/o/c/setup.exe");
    const auto mayWriteAll = [](const std::wstring&) { return true; };
    EXPECT_EQ(claims.Claim(99, kFolder, L"m/o/c/setup.exe", listedPaths, mayWriteAll), L"m/o/c/setup.exe");
    EXPECT_EQ(claims.Claim(99, kFolder, L"m/o/c/setup.exe", listedPaths, mayWriteAll), L"m/o/c/setup.exe");
    EXPECT_EQ(Claim(1), L"m/o/c/setup.exe");
    EXPECT_EQ(Claim(2), L"m/o/c/setup (3).exe");
    claims.Clear();
    EXPECT_EQ(Find(2), L"m/o/c/setup.exe");
    EXPECT_EQ(Claim(2), L"m/o/c/setup.exe");
    EXPECT_EQ(Claim(1), L"m/o/c/setup (3).exe");
    EXPECT_EQ(asked, 2);
}

// Files left by earlier lists or runs: a path whose file the task may not
// write (another driver's, or of unknown origin) is passed over for the next
// number the task may write; a task's own earlier file is written again.
TEST_F(DownloadPathClaims, FilesOnDiskTheTaskMayNotWriteArePassedOver) {
    for (int32_t id : {1, 2, 4}) keptFrom[id] = {L"m/o/c/setup.exe", L"m/o/c/setup (3).exe"};
    keptFrom[2].insert(L"m/o/c/setup (4).exe");
    keptFrom[6] = {L"m/o/_/_"};
    // In the order of the claims; tasks 3, 7 and 5 may write their own paths.
    const std::pair<int32_t, std::wstring> claimed[] = {
        {1, L"m/o/c/setup (4).exe"}, {2, L"m/o/c/setup (5).exe"}, {4, L"m/o/c/setup (6).exe"},
        {3, L"m/o/c/setup (2).exe"}, {6, L"m/o/_/_ (2)"},         {7, L"m/o/_/_"},
        {5, L"m/o/c/other.exe"},
    };
    for (const auto& [id, path] : claimed) EXPECT_EQ(Claim(id), path) << id;
    EXPECT_EQ(Find(2), L"m/o/c/setup (5).exe");
}

// The user may change the download folder while a list stands: each folder
// has claims of its own, judged against the files in it, whatever the
// folder's name is spelled with.
TEST_F(DownloadPathClaims, ANameHeldInOneFolderNeitherBlocksNorLendsInAnother) {
    const std::wstring other = L"/e/Driver";
    EXPECT_EQ(Claim(2), L"m/o/c/setup.exe");
    EXPECT_EQ(Claim(1), L"m/o/c/setup (3).exe");
    keptFromAll[other] = {L"m/o/c/setup (3).exe"};
    EXPECT_EQ(Claim(1, other), L"m/o/c/setup.exe");
    EXPECT_EQ(Claim(2, other), L"m/o/c/setup (4).exe");
    EXPECT_EQ(Claim(2), L"m/o/c/setup.exe");
    EXPECT_EQ(Claim(1, L"/d//Driver/"), L"m/o/c/setup (3).exe");
    EXPECT_EQ(Find(1, L"/d/Driver/"), L"m/o/c/setup (3).exe");
    EXPECT_EQ(Find(2, other), L"m/o/c/setup (4).exe");
    EXPECT_EQ(Find(2, L"/f/Driver"), L"m/o/c/setup.exe");
}

// A file put at a held path since the task last wrote there stays: the task
// moves to the next free number and the name it gave up is free for others.
// A held path it may still write (its own partial or finished file) is kept.
TEST_F(DownloadPathClaims, AHeldPathTheTaskMayNoLongerWriteIsGivenUp) {
    EXPECT_EQ(Claim(1), L"m/o/c/setup.exe");
    EXPECT_EQ(Claim(1), L"m/o/c/setup.exe");
    keptFrom[1] = {L"m/o/c/setup.exe"};
    EXPECT_EQ(Claim(1), L"m/o/c/setup (3).exe");
    EXPECT_EQ(Find(1), L"m/o/c/setup (3).exe");
    EXPECT_EQ(Claim(2), L"m/o/c/setup.exe");
    EXPECT_EQ(Claim(4), L"m/o/c/setup (4).exe");
}

// The engine writes "<file>.part" and "<file>.part.meta" beside a file: a
// path whose side files would lie at another task's file, or whose file would
// lie at another task's side files, is not free.
TEST_F(DownloadPathClaims, ThePartialFileAndRecordOfAHeldPathAreHeldWithIt) {
    own[8] = L"m/o/c/x.exe";
    own[9] = L"m/o/c/x.exe.part";
    own[10] = L"m/o/c/x.exe.part.meta";
    EXPECT_EQ(Claim(9), L"m/o/c/x.exe.part");
    EXPECT_EQ(Claim(8), L"m/o/c/x (2).exe");
    EXPECT_EQ(Claim(10), L"m/o/c/x.exe.part.meta");
    claims.Clear();
    EXPECT_EQ(Claim(8), L"m/o/c/x.exe");
    EXPECT_EQ(Claim(10), L"m/o/c/x.exe.part (2).meta");
    EXPECT_EQ(Claim(9), L"m/o/c/x.exe (2).part");
}

// A folder reached through a link, "." or ".." is the folder it leads to.
TEST_F(DownloadPathClaims, OneFolderByAnySpellingHasOneSetOfClaims) {
    const pelltest::TempFolder folder("claims_");
    std::filesystem::create_directories(folder / "Driver" / "sub");
    std::filesystem::create_directory_symlink(folder.Path(), folder / "alias");
    const std::wstring real = (folder / "Driver").wstring();
    EXPECT_EQ(Claim(2, real), L"m/o/c/setup.exe");
    for (const char* spelling : {"alias/Driver", "Driver/.", "Driver/sub/..", "alias/alias/Driver/sub/../"})
        EXPECT_EQ(Claim(1, (folder / spelling).wstring()), L"m/o/c/setup (3).exe") << spelling;
    EXPECT_EQ(Find(1, real), L"m/o/c/setup (3).exe");
    EXPECT_EQ(Find(2, (folder / "alias" / "Driver").wstring()), L"m/o/c/setup.exe");
}

// A numbered name given up is free again: the next task of the same own path
// takes it when it may write there.
TEST_F(DownloadPathClaims, ANumberGivenUpIsTakenByTheNextTask) {
    own[8] = L"m/o/c/setup.exe";
    EXPECT_EQ(Claim(2), L"m/o/c/setup.exe");
    EXPECT_EQ(Claim(1), L"m/o/c/setup (3).exe");
    EXPECT_EQ(Claim(4), L"m/o/c/setup (4).exe");
    // Here lies task 8's own earlier download, which task 1 may not write.
    keptFrom[1] = {L"m/o/c/setup (3).exe"};
    EXPECT_EQ(Claim(1), L"m/o/c/setup (5).exe");
    EXPECT_EQ(Claim(8), L"m/o/c/setup (3).exe");
}

TEST_F(DownloadPathClaims, ASavedFileIsKeptUntilANewList) {
    EXPECT_FALSE(claims.SavePath(1));
    claims.SetSavePath(1, L"/d/Driver/m/o/c/setup.exe");
    claims.SetSavePath(1, L"/e/Driver/m/o/c/setup.exe");
    EXPECT_EQ(claims.SavePath(1), L"/e/Driver/m/o/c/setup.exe");
    EXPECT_FALSE(claims.SavePath(2));
    claims.Clear();
    EXPECT_FALSE(claims.SavePath(1));
}

}  // namespace
}  // namespace apptest
