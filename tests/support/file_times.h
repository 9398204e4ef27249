#pragma once
// A file's modification time set to the finest step the system keeps (the
// standard library's own setter rounds to whole seconds on Windows). One
// implementation per system (tests/support/posix/, tests/support/win32/).
#include <chrono>
#include <string>

// The smallest difference of two modification times the system keeps:
// 1 ns on Linux, 100 ns on Windows.
extern const std::chrono::nanoseconds kFileTimeStep;

// Sets the modification (and access) time to `sinceEpoch` after
// 1970-01-01 00:00 UTC; false when it could not.
[[nodiscard]] bool SetModificationTime(const std::string& path, std::chrono::nanoseconds sinceEpoch);
