#pragma once
// The real program's windows on an X display of the test's own (Xvfb),
// driven by real X input (xdotool) at the places where the program's layouts
// put their controls. A missing X tool fails the test, never skips it.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramRun.h"

namespace x11test {
class VirtualDisplay;
}

namespace apptest {

inline constexpr char kMainTitle[] = "Pellucor 驱动下载工具";
inline constexpr wchar_t kMainLayout[] = L"LAYOUT:XML_MAINWND";

struct ShownWindow {
    std::string id;  // the X window, as xdotool names it
    std::string title;
};

class ProgramScreen {
public:
    // Throws std::runtime_error when the display does not come up or
    // xdotool is missing.
    ProgramScreen();
    ~ProgramScreen();
    ProgramScreen(const ProgramScreen&) = delete;
    ProgramScreen& operator=(const ProgramScreen&) = delete;

    // What puts a program on this display.
    std::map<std::string, std::string> Env() const;

    // The program's windows on the screen.
    std::vector<ShownWindow> Windows(pid_t pid) const;
    // The windows of that title on the screen, whichever program shows them.
    std::vector<ShownWindow> WindowsTitled(const std::string& title) const;
    // The first shown window of the program that `pick` takes, once there is
    // one; empty after `limit` or when the program has ended.
    std::string WaitForWindow(ProgramRun& run, const std::function<bool(const ShownWindow&)>& pick,
                              std::chrono::seconds limit = std::chrono::seconds(60)) const;
    std::string WaitForWindow(ProgramRun& run, const std::string& title,
                              std::chrono::seconds limit = std::chrono::seconds(60)) const;
    // Waits until no shown window of the running program has that id.
    bool WaitUntilGone(ProgramRun& run, const std::string& window,
                       std::chrono::seconds limit = std::chrono::seconds(60)) const;

    // A left click at the centre of the control, where the layout puts it in
    // the window (`page`: the main window's page that shows it).
    ::testing::AssertionResult Click(const std::string& window, const wchar_t* layout, const wchar_t* control,
                                     int page = 0) const;
    // The same for a control of the first item of the layout's list, as the
    // list holding that many items shows it from its top (a list longer than
    // it shows has a scroll bar, which narrows the items).
    ::testing::AssertionResult ClickInFirstItem(const std::string& window, const wchar_t* layout,
                                                const wchar_t* list, int items, const wchar_t* control,
                                                int page = 0) const;
    // Clicks the control until the program shows a window of that title (a
    // button may still be disabled, or its page not yet shown); that window,
    // or empty.
    std::string OpenWindow(ProgramRun& run, const std::string& window, const wchar_t* layout,
                           const wchar_t* control, int page, const std::string& title) const;
    // A left click at the centre of the window.
    ::testing::AssertionResult ClickCentre(const std::string& window) const;
    // Keys to the window that has the focus.
    ::testing::AssertionResult Type(const std::string& text) const;
    ::testing::AssertionResult Key(const std::string& name) const;

private:
    std::unique_ptr<x11test::VirtualDisplay> display_;
};

// Tests of the program on one screen that their suite shares.
class ProgramScreenTest : public ProgramTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // The service's settings, the screen's and the extra ones.
    std::map<std::string, std::string> Env(const std::map<std::string, std::string>& extra = {}) const;
    // The main window once it shows and the start-up network check has
    // answered (a query before it is refused); empty when the program ended
    // first.
    std::string MainWindow(ProgramRun& run);

    static inline std::unique_ptr<ProgramScreen> screen;
    static inline std::string startError;
};

}  // namespace apptest
