#pragma once
// A piece of a test run in a child process that cannot hold or exhaust the
// test: the child ends after a time limit, and its memory may grow only so
// far above what it holds when it starts (under a sanitizer that includes the
// shadow memory, so the same limits work in every build).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace pelltest {

// The text `body` returns, or nothing when the child did not return it in
// bounds: it waited past `seconds`, its resident memory rose above
// `maxGrowth` at any point (past four times that its allocations fail), or
// it threw. The child never returns into the test; the call waits until the
// child has ended.
std::optional<std::string> RunInBoundedChild(const std::function<std::string()>& body, unsigned seconds,
                                             size_t maxGrowth);

}  // namespace pelltest
