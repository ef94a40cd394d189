#pragma once
// The end of the user's session (SIGTERM, SIGHUP, SIGINT) reaches a program
// as it reaches a Windows program at log-off: its main window gets
// WM_ENDSESSION, and nobody is there to answer a question.
#include "soui/Win32Defs.h"

namespace SOUI {

// From the first call on, the three signals no longer end the process by
// their default action. Without a window (nullptr) a signal ends the process
// at once with exit code 0: nothing is under way yet that the end could wait
// for. With a window, the first signal reaches it as WM_ENDSESSION (wParam
// TRUE) on the window thread, in whichever message loop runs then, a modal
// dialog's included; later signals change nothing. Call on the window thread.
void SetSessionEndWindow(HWND hwnd);

}  // namespace SOUI
