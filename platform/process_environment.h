#pragma once
// The process's environment as the system keeps it: the system half of
// start_environment.cpp and program_start.cpp (platform/posix/,
// platform/win32/). Names and values are bytes on POSIX and UTF-8 on
// Windows.
#include <optional>
#include <string>
#include <vector>

// The variable's value, removed from the environment; nothing when it was
// not set.
[[nodiscard]] std::optional<std::string> TakeEnvironmentVariable(const char* name);

// Every "NAME=value" entry of the environment, in the system's order.
[[nodiscard]] std::vector<std::string> EnvironmentEntries();

// Tells programs started later which folder is current, as a shell does
// through PWD on POSIX. Windows programs ask the system for it, so there
// nothing is set.
void AnnounceCurrentFolder(const std::string& folder);
