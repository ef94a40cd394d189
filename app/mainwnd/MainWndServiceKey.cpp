// The service-key drive probe: the device type that a key tool of the maker
// left on a USB drive goes into the usage report.
#include <memory>
#include <optional>

#include "app/mainwnd/MainWnd.h"
#include "app/servicekey/ServiceKeyDrive.h"
#include "app/servicekey/ServiceKeyValue.h"
#include "os/Thread.h"

namespace {

// A drive that does not answer (a stalled stick, a dead mount) holds the
// window's start no longer than this; the device type then stays as it is.
constexpr uint32_t kDriveWaitMs = 2000;

}  // namespace

void CMainWnd::ProbeServiceKeyDrive() {
    const auto found = std::make_shared<std::optional<std::wstring>>();
    if (!os::RunWithin(kDriveWaitMs, [found] { *found = ReadServiceKeyDrive(); })) return;
    if (!*found) return;

    deviceType = DeviceTypeFromValue(
        **found, [this](const std::string& encoded, char* output, int capacity, const char* key) {
            return DecodeDeviceType(encoded, output, capacity, key);
        });
}

int CMainWnd::DecodeDeviceType(const std::string& encoded, char* output, int capacity, const char* key) {
    return DecodeServiceKeyValue(cipher, encoded, output, capacity, key);
}
