#include "os/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "os/UnicodeText.h"

extern char** environ;

namespace os {

namespace {

constexpr const char* kDefaultOpener = "xdg-open";

// "http://…" or "https://…" with something after the slashes; the scheme in
// any case, as addresses allow.
bool IsWebAddress(const std::string& address) {
    const size_t colon = address.find("://");
    if (colon == std::string::npos || colon + 3 == address.size()) return false;
    std::string scheme = address.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "http" || scheme == "https";
}

// The address on one line of the refusal, whatever it holds.
std::string Printable(std::string address) {
    std::replace_if(
        address.begin(), address.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }, '?');
    return address;
}

}  // namespace

void OpenInBrowser(const std::wstring& address) {
    std::string text = WideToUtf8Lossy(address);
    if (text.empty()) {
        std::fprintf(stderr, "browser not started: the page address is empty\n");
        return;
    }
    if (!IsWebAddress(text)) {
        std::fprintf(stderr, "browser not started for \"%s\": only http and https addresses are opened\n",
                     Printable(text).c_str());
        return;
    }
    const char* configured = std::getenv("PELLUCOR_BROWSER");
    std::string opener = configured != nullptr && *configured != '\0' ? configured : kDefaultOpener;
    // The shell starts the opener in the background and ends at once, so the
    // opener is nobody's child here and nothing waits for it. The address is
    // the shell's "$1", never part of its script.
    char shell[] = "/bin/sh";
    char flag[] = "-c";
    char script[] = "\"$0\" \"$1\" </dev/null >/dev/null 2>&1 &";
    char* argv[] = {shell, flag, script, opener.data(), text.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, shell, nullptr, nullptr, argv, environ) != 0) return;
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace os
