#include "app/servicekey/ServiceKeyDrive.h"

#include <vector>

#include "app/servicekey/ServiceKeyValue.h"
#include "os/PathExists.h"
#include "os/UsbDrives.h"

namespace {

struct KeyTool {
    const wchar_t* program;
    const wchar_t* settings;
};
constexpr KeyTool kFirstTool = {L"Mo/Halvard/Ennisk.exe", L"Mo/Halvard/DeviceInfo.ini"};
constexpr KeyTool kSecondTool = {L"Vell/Tamsin/Oradel.exe", L"Vell/Tamsin/DeviceInfo.ini"};

// The settings file of the first service-key drive in the system's order of
// USB drives: one with a key tool's program and beside it that tool's
// settings file. A settings file counts only as a regular file at that name
// (a link, a named pipe or anything else there counts as none).
std::optional<std::wstring> FindServiceKeySettings() {
    std::vector<std::wstring> roots;
    if (!os::GetUsbDrives(roots)) return std::nullopt;
    for (const std::wstring& root : roots) {
        if (os::PathExists(root + kFirstTool.program)) {
            // The first tool's drive counts only with its own settings file.
            if (os::RegularFileExists(root + kFirstTool.settings)) return root + kFirstTool.settings;
        } else if (os::PathExists(root + kSecondTool.program) &&
                   os::RegularFileExists(root + kSecondTool.settings)) {
            return root + kSecondTool.settings;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::wstring> ReadServiceKeyDrive() {
    const std::optional<std::wstring> settings = FindServiceKeySettings();
    if (!settings) return std::nullopt;
    return ReadServiceKeyValue(*settings);
}
