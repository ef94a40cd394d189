#include "tests/support/BoundedChild.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace pelltest {
namespace {

// A figure of /proc/self/status in bytes; 0 when it is missing.
size_t StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::strtoull(line.c_str() + field.size() + 1, nullptr, 10) * 1024;
    return 0;
}

[[noreturn]] void RunAndReport(const std::function<std::string()>& body, unsigned seconds, size_t maxGrowth,
                               int out) {
    int code = 3;
    try {
        ::alarm(seconds);
        const rlim_t data = StatusBytes("VmData") + 4 * maxGrowth;
        const rlimit limit{data, data};
        if (::setrlimit(RLIMIT_DATA, &limit) != 0) ::_exit(2);
        // The peak starts again from what the child holds now.
        if (!(std::ofstream("/proc/self/clear_refs") << "5")) ::_exit(2);
        const size_t start = StatusBytes("VmRSS");
        const std::string report = body();
        if (StatusBytes("VmHWM") > start + maxGrowth) ::_exit(5);
        if (::write(out, report.data(), report.size()) == static_cast<ssize_t>(report.size())) code = 0;
    } catch (...) {
        code = 4;
    }
    ::_exit(code);
}

}  // namespace

std::optional<std::string> RunInBoundedChild(const std::function<std::string()>& body, unsigned seconds,
                                             size_t maxGrowth) {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        RunAndReport(body, seconds, maxGrowth, fds[1]);
    }
    ::close(fds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        report.append(buffer, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    if (pid < 0) return std::nullopt;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return report;
}

}  // namespace pelltest
