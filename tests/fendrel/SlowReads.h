#pragma once
// A slow source for the packer: while a SlowReads lives, every pread() in the
// test program sleeps in proportion to the bytes it asks for before reading.
// The packer reads its sources through pread(), and the test program's own
// definition of it comes before the C library's for the whole process, as a
// preloaded library's would.
#include <cstdint>

namespace packtest {

class SlowReads {
public:
    explicit SlowReads(std::uint64_t bytesPerSecond);
    ~SlowReads();
    SlowReads(const SlowReads&) = delete;
    SlowReads& operator=(const SlowReads&) = delete;

    // Bytes that pread() has delivered in this process so far.
    static std::uint64_t BytesRead();
};

}  // namespace packtest
