#pragma once
// Shared by the window benchmarks: the program's main window, shown as the
// program shows it.
#include <memory>

#include "app/ProgramFramework.h"
#include "app/ProgramGlobals.h"
#include "app/mainwnd/MainWnd.h"
#include "soui/SResProvider.h"
#include "soui/STestApi.h"

// Starts the framework on the offscreen platform, creates, initialises and
// shows the main window as the program does, and waits for the local
// service's answer to its network check; null, else what failed.
inline const char* ShowMainWindow(ProgramFramework& framework, std::unique_ptr<CMainWnd>& wnd) {
    SOUI::test::UseOffscreenPlatform();
    if (!framework.Start(SOUI::GetModuleHandleW(nullptr))) return "the framework did not start";
    wnd = std::make_unique<CMainWnd>();
    if (wnd->Create(nullptr) == nullptr) return "no main window";
    wnd->SendMessageW(SOUI::WM_INITDIALOG, 0, 0);
    wnd->ShowWindow(SOUI::SW_SHOWNORMAL);
    if (!SOUI::test::PumpUntil([] { return g_networkState != -1; }) || g_networkState != 1)
        return "the local service did not answer the network check";
    return nullptr;
}
