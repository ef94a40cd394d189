#pragma once
#include <string>

namespace os {

enum class ProcessOwners {
    Anyone,
    OtherUsers,  // processes whose real user is not the caller's
};

// Number of running processes of `owners` whose executable's file name
// (without its folder) equals `fileName` exactly, case-sensitive; -1 when the
// process list cannot be read. The calling process counts when its name
// matches.
int CountProcessesNamed(const std::string& fileName, ProcessOwners owners = ProcessOwners::Anyone);

}  // namespace os
