#include "ProgramScreen.h"

#include <cstdlib>
#include <sstream>

#include "ProgramRun.h"
#include "soui/SControls.h"
#include "soui/SHostWnd.h"
#include "soui/SWidgetTestApi.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app_x11/VirtualDisplay.h"

namespace apptest {

namespace {

using x11test::Xdotool;

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// The control's centre in its window, from the layout laid out by the
// framework in this process exactly as the program lays it out.
bool Place(const wchar_t* layout, const wchar_t* control, int page, SOUI::CPoint& at) {
    Framework();
    SOUI::SHostWnd host(layout);
    if (host.Create(nullptr) == nullptr) return false;
    if (auto* pages = host.FindChildByName2<SOUI::STabCtrl>(L"tab_main_op")) pages->SetCurSel(page);
    SOUI::SWindow* found = host.FindChildByName(control);
    if (found != nullptr) at = SOUI::test::CenterOnHost(*found);
    host.DestroyWindow();
    return found != nullptr;
}

}  // namespace

ProgramScreen::ProgramScreen() : display_(std::make_unique<x11test::VirtualDisplay>(kWidth, kHeight)) {
    // xdotool runs with this process's environment.
    ::setenv("DISPLAY", display_->Name().c_str(), 1);
}

ProgramScreen::~ProgramScreen() {
    ::unsetenv("DISPLAY");
}

std::map<std::string, std::string> ProgramScreen::Env() const {
    return {{"DISPLAY", display_->Name()}, {"QT_QPA_PLATFORM", "xcb"}};
}

std::vector<ShownWindow> ProgramScreen::Windows(pid_t pid) const {
    std::string ids;
    // Finding none is an exit code of 1.
    Xdotool({"search", "--onlyvisible", "--pid", std::to_string(pid)}, &ids);
    std::vector<ShownWindow> windows;
    for (const std::string& id : Lines(ids)) {
        if (id.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string title;
        if (!Xdotool({"getwindowname", id}, &title)) continue;  // gone meanwhile
        if (!title.empty() && title.back() == '\n') title.pop_back();
        windows.push_back({id, title});
    }
    return windows;
}

std::string ProgramScreen::WaitForWindow(ProgramRun& run, const std::function<bool(const ShownWindow&)>& pick,
                                         std::chrono::seconds limit) const {
    std::string found;
    WaitUntil(
        [&] {
            for (const ShownWindow& window : Windows(run.Pid()))
                if (pick(window)) found = window.id;
            return !found.empty() || !run.Running();
        },
        limit);
    return found;
}

std::string ProgramScreen::WaitForWindow(ProgramRun& run, const std::string& title,
                                         std::chrono::seconds limit) const {
    return WaitForWindow(
        run, [&](const ShownWindow& window) { return window.title == title; }, limit);
}

bool ProgramScreen::WaitUntilGone(ProgramRun& run, const std::string& window,
                                  std::chrono::seconds limit) const {
    bool gone = false;
    WaitUntil(
        [&] {
            gone = true;
            for (const ShownWindow& shown : Windows(run.Pid()))
                if (shown.id == window) gone = false;
            return gone || !run.Running();
        },
        limit);
    return gone && run.Running();
}

::testing::AssertionResult ProgramScreen::Click(const std::string& window, const wchar_t* layout,
                                                const wchar_t* control, int page) const {
    SOUI::CPoint at;
    if (!Place(layout, control, page, at))
        return ::testing::AssertionFailure() << "no such control in the layout";
    return Xdotool(
        {"mousemove", "--window", window, std::to_string(at.x), std::to_string(at.y), "click", "1"});
}

::testing::AssertionResult ProgramScreen::ClickCentre(const std::string& window) const {
    std::string shape;
    if (auto found = Xdotool({"getwindowgeometry", "--shell", window}, &shape); !found) return found;
    std::map<std::string, int> values;
    for (const std::string& line : Lines(shape)) {
        const auto eq = line.find('=');
        if (eq != std::string::npos) values[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
    }
    return Xdotool({"mousemove", "--window", window, std::to_string(values["WIDTH"] / 2),
                    std::to_string(values["HEIGHT"] / 2), "click", "1"});
}

::testing::AssertionResult ProgramScreen::Type(const std::string& text) const {
    return Xdotool({"type", "--delay", "30", text});
}

::testing::AssertionResult ProgramScreen::Key(const std::string& name) const {
    return Xdotool({"key", name});
}

}  // namespace apptest
