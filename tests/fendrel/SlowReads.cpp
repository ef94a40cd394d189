#include "SlowReads.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

std::atomic<std::uint64_t> g_bytesPerSecond{0};  // 0: at full speed
std::atomic<std::uint64_t> g_bytesRead{0};

using PreadFunction = ssize_t (*)(int, void*, size_t, off_t);

// The definition that this one hides: the C library's, or a sanitizer's in
// front of it.
PreadFunction NextPread() {
    static const auto next = reinterpret_cast<PreadFunction>(dlsym(RTLD_NEXT, "pread"));
    return next;
}

}  // namespace

// Exported (the project hides symbols by default), so that the packer's
// library finds it ahead of the C library's.
extern "C" __attribute__((visibility("default"))) ssize_t pread(int fd, void* buffer, size_t count,
                                                                off_t offset) {
    if (const std::uint64_t rate = g_bytesPerSecond.load(); rate != 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(count * 1000000 / rate));
    }
    const ssize_t got = NextPread()(fd, buffer, count, offset);
    if (got > 0) g_bytesRead += static_cast<std::uint64_t>(got);
    return got;
}

namespace packtest {

SlowReads::SlowReads(std::uint64_t bytesPerSecond) {
    g_bytesPerSecond.store(bytesPerSecond);
}

SlowReads::~SlowReads() {
    g_bytesPerSecond.store(0);
}

std::uint64_t SlowReads::BytesRead() {
    return g_bytesRead.load();
}

}  // namespace packtest
