// Closing the main window while its start-up network check still waits for
// the maker's site.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/ProgramGlobals.h"
#include "common/ServiceRequest.h"
#include "os/ProcessList.h"
#include "soui/STestApi.h"
#include "tests/app/MainWindowFixture.h"

using namespace SOUI;

namespace apptest {
namespace {

// The home page's head reaches the service, which does not answer while the
// fault lasts; the check gives up after its time-out.
class SilentHomePage {
public:
    SilentHomePage() {
        Service().Reset();
        // Before the window starts its worker, which reads the environment.
        ::setenv(kServiceTimeoutVariable, "3", 1);
        Service().SetFault("silent", "/");
    }
    ~SilentHomePage() {
        ::unsetenv(kServiceTimeoutVariable);
        Service().SetFault("none");
    }
};

// The driver library takes one caller at a time: the window's teardown frees
// it only once the check, on the worker, has left it.
TEST(CloseDuringStartUpCheck, TheDriverLibraryIsFreedAfterTheCheckEnds) {
    Framework();
    SilentHomePage silent;
    g_networkState = -1;
    // Start-up ends the process, with code 0, when another user's copy of
    // the tool runs.
    ASSERT_EQ(os::CountProcessesNamed("Pellucor", os::ProcessOwners::OtherUsers), 0)
        << "another user's copy of the tool runs on this machine";
    auto wnd = std::make_unique<CMainWnd>();
    ASSERT_NE(wnd->Create(nullptr), nullptr);
    {
        test::MessageBoxAnswerer startUpBoxes;
        wnd->SendMessageW(WM_INITDIALOG, 0, 0);
    }
    wnd->ShowWindow(SW_SHOWNORMAL);
    // The check inside the driver library waits for the service.
    ASSERT_TRUE(test::PumpUntil([] { return Service().ClientConnected(); }));

    ASSERT_TRUE(wnd->DestroyWindow());
    EXPECT_FALSE(wnd->infoWorker.IsRunning());
    EXPECT_EQ(g_networkState, 0);
    wnd.reset();
    // The check did reach the silent home page: the service logs a request
    // once its reply is out, here when the fault ends.
    Service().SetFault("none");
    EXPECT_TRUE(test::PumpUntil([] { return !Service().Log("/").empty(); }));
}

}  // namespace
}  // namespace apptest
