#include "soui/SSessionEnd.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>

#include "QtApp.h"
#include "soui/SystemApi.h"

namespace SOUI {
namespace {

int g_signalPipe[2] = {-1, -1};
std::atomic<HWND> g_sessionWindow{nullptr};
// Read in the signal handler, where only a lock-free atomic may be.
static_assert(std::atomic<HWND>::is_always_lock_free);

// Only async-signal-safe calls: the window thread does the rest.
void OnSignal(int) {
    if (g_sessionWindow.load() == nullptr) ::_exit(0);
    const int saved = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

bool InstallHandlers() {
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &action, nullptr);
    return true;
}

// Any running loop of the window thread reads the pipe, so a modal dialog
// does not hold the end back.
void WatchSignals() {
    detail::EnsureQtApplication();
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char bytes[16];
        while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        // The session ends once.
        static bool delivered = false;
        if (delivered) return;
        if (HWND hwnd = g_sessionWindow.load())
            delivered = PostMessageW(hwnd, WM_ENDSESSION, TRUE, 0) == TRUE;
    });
}

}  // namespace

void SetSessionEndWindow(HWND hwnd) {
    static const bool installed = InstallHandlers();
    if (!installed) return;
    static bool watching = false;
    if (hwnd != nullptr && !watching) {
        WatchSignals();
        watching = true;
    }
    g_sessionWindow = hwnd;
}

}  // namespace SOUI
