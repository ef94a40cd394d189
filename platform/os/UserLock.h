#pragma once
#include <string>

namespace os {

enum class UserLockState {
    Taken,          // this process holds the lock until it ends
    HeldElsewhere,  // another process holds it
    Unavailable,    // the lock file cannot be made or locked
};

// Takes the lock `name` of the user who runs the process for the rest of the
// process's life: the system releases it when the process ends, however it
// ends, and programs that the process starts do not inherit it. The lock is
// the file "<name>.lock" in the user's runtime folder ($XDG_RUNTIME_DIR,
// else /run/user/<uid>; either only when the user owns it), else
// "/tmp/<name>-<uid>.lock". Once per process: a second call finds the lock
// of the first one held.
UserLockState TakeUserLock(const std::string& name);

}  // namespace os
