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

namespace x11test {
class VirtualDisplay;
}

namespace apptest {

class ProgramRun;

struct ShownWindow {
    std::string id;  // the X window, as xdotool names it
    std::string title;
};

class ProgramScreen {
public:
    // Throws std::runtime_error when the display does not come up.
    ProgramScreen();
    ~ProgramScreen();
    ProgramScreen(const ProgramScreen&) = delete;
    ProgramScreen& operator=(const ProgramScreen&) = delete;

    // What puts a program on this display.
    std::map<std::string, std::string> Env() const;

    // The program's windows on the screen.
    std::vector<ShownWindow> Windows(pid_t pid) const;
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
    // A left click at the centre of the window.
    ::testing::AssertionResult ClickCentre(const std::string& window) const;
    // Keys to the window that has the focus.
    ::testing::AssertionResult Type(const std::string& text) const;
    ::testing::AssertionResult Key(const std::string& name) const;

private:
    std::unique_ptr<x11test::VirtualDisplay> display_;
};

}  // namespace apptest
