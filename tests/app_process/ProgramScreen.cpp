#include "ProgramScreen.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "soui/SControls.h"
#include "soui/SHostWnd.h"
#include "soui/SListView.h"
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

// Items built from the list's template as the program's adapter builds its
// own; only their number counts here.
class TemplateItems : public SOUI::SAdapterBase {
public:
    explicit TemplateItems(int count) : count_(count) {}
    int getCount() override { return count_; }
    void getView(int, SOUI::SItemPanel* item, SOUI::SXmlNode xmlTemplate) override {
        if (item->GetChildrenCount() == 0) item->InitFromXml(xmlTemplate);
    }

private:
    int count_;
};

// Where the control lies: in the layout, or in the first item of one of its
// lists holding that many items.
struct Control {
    const wchar_t* layout;
    const wchar_t* name;
    int page;
    const wchar_t* list = nullptr;
    int items = 0;
};

// The control's centre in its window, from the layout laid out by the
// framework in this process exactly as the program lays it out.
bool Place(const Control& control, SOUI::CPoint& at) {
    Framework();
    SOUI::SHostWnd host(control.layout);
    if (host.Create(nullptr) == nullptr) return false;
    if (auto* pages = host.FindChildByName2<SOUI::STabCtrl>(L"tab_main_op")) pages->SetCurSel(control.page);
    SOUI::SWindow* within = host.GetRoot();
    if (control.list != nullptr) {
        auto* view = host.FindChildByName2<SOUI::SListView>(control.list);
        if (view != nullptr) {
            SOUI::SAutoRefPtr<TemplateItems> adapter;
            adapter.Attach(new TemplateItems(control.items));
            view->SetAdapter(adapter);
        }
        within = view != nullptr ? view->GetItemPanel(0) : nullptr;
    }
    SOUI::SWindow* found = within != nullptr ? within->FindChildByName(control.name) : nullptr;
    if (found != nullptr) at = SOUI::test::CenterOnHost(*found);
    host.DestroyWindow();
    return found != nullptr;
}

::testing::AssertionResult ClickOn(const std::string& window, const Control& control) {
    SOUI::CPoint at;
    if (!Place(control, at)) return ::testing::AssertionFailure() << "no such control in the layout";
    return Xdotool(
        {"mousemove", "--window", window, std::to_string(at.x), std::to_string(at.y), "click", "1"});
}

// Each found window with its title; none when the search finds none.
std::vector<ShownWindow> Found(const std::vector<std::string>& search) {
    std::vector<std::string> args = {"search", "--onlyvisible"};
    args.insert(args.end(), search.begin(), search.end());
    std::string ids;
    // Finding none is an exit code of 1.
    Xdotool(args, &ids);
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

}  // namespace

ProgramScreen::ProgramScreen() : display_(std::make_unique<x11test::VirtualDisplay>(kWidth, kHeight)) {
    if (x11test::FindProgram("xdotool").empty())
        throw std::runtime_error(
            "xdotool is not installed (Debian package xdotool, see scripts/install-deps.sh)");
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
    return Found({"--pid", std::to_string(pid)});
}

std::vector<ShownWindow> ProgramScreen::WindowsTitled(const std::string& title) const {
    // Every shown window, compared by its whole title rather than a pattern.
    std::vector<ShownWindow> windows = Found({"--name", ""});
    std::erase_if(windows, [&](const ShownWindow& window) { return window.title != title; });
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
    return ClickOn(window, {layout, control, page});
}

::testing::AssertionResult ProgramScreen::ClickInFirstItem(const std::string& window, const wchar_t* layout,
                                                           const wchar_t* list, int items,
                                                           const wchar_t* control, int page) const {
    return ClickOn(window, {layout, control, page, list, items});
}

std::string ProgramScreen::OpenWindow(ProgramRun& run, const std::string& window, const wchar_t* layout,
                                      const wchar_t* control, int page, const std::string& title) const {
    for (int attempt = 0; attempt < 10 && run.Running(); ++attempt) {
        if (!Click(window, layout, control, page)) return {};
        const std::string opened = WaitForWindow(run, title, std::chrono::seconds(3));
        if (!opened.empty()) return opened;
    }
    return {};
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

void ProgramScreenTest::SetUpTestSuite() {
    try {
        screen = std::make_unique<ProgramScreen>();
    } catch (const std::exception& error) {
        startError = error.what();
    }
}

void ProgramScreenTest::TearDownTestSuite() {
    screen.reset();
}

void ProgramScreenTest::SetUp() {
    ProgramTest::SetUp();
    ASSERT_NE(screen, nullptr) << startError;
}

std::map<std::string, std::string> ProgramScreenTest::Env(
    const std::map<std::string, std::string>& extra) const {
    std::map<std::string, std::string> env = ProgramTest::Env();
    env.merge(screen->Env());
    for (const auto& [key, value] : extra) env[key] = value;
    return env;
}

std::string ProgramScreenTest::MainWindow(ProgramRun& run) {
    const std::string main = screen->WaitForWindow(run, kMainTitle);
    if (main.empty()) return {};
    bool answered = false;
    WaitUntil([&] { return (answered = !service.Log("/").empty()) || !run.Running(); });
    return answered && run.Running() ? main : std::string();
}

}  // namespace apptest
