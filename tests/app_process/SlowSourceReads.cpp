// Preloaded into the program by the session-end tests, so that a packing
// lasts long enough to be ended: pread() on a file inside the folder that
// PELLTEST_SLOW_READS_DIR names sleeps a second per MiB before it reads. The
// packer reads its sources through pread(); other files read at full speed.
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr std::size_t kBytesPerSecond = 1 << 20;

using PreadFunction = ssize_t (*)(int, void*, size_t, off_t);

// The definition that this one hides: the C library's, or a sanitizer's in
// front of it.
PreadFunction NextPread() {
    static const auto next = reinterpret_cast<PreadFunction>(dlsym(RTLD_NEXT, "pread"));
    return next;
}

bool InSlowFolder(int fd) {
    static const std::string folder = [] {
        const char* value = std::getenv("PELLTEST_SLOW_READS_DIR");
        return value != nullptr && *value != '\0' ? std::string(value) + "/" : std::string();
    }();
    if (folder.empty()) return false;
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
    return n > 0 && std::string(path, static_cast<std::size_t>(n)).rfind(folder, 0) == 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) ssize_t pread(int fd, void* buffer, size_t count,
                                                                off_t offset) {
    if (InSlowFolder(fd))
        std::this_thread::sleep_for(std::chrono::microseconds(count * 1000000 / kBytesPerSecond));
    return NextPread()(fd, buffer, count, offset);
}
