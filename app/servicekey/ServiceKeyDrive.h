#pragma once
// Which USB drive is a service-key drive, and the encoded device type on it.
// Everything here touches the drives, any of which may stall.
#include <optional>
#include <string>

// The encoded device type of the first service-key drive in the system's
// order of USB drives: one with a key tool's program and beside it that
// tool's settings file, a regular file at its name (a link, a named pipe or
// anything else there counts as none). Empty when its settings file holds no
// value; nothing when there is no such drive.
std::optional<std::wstring> ReadServiceKeyDrive();
