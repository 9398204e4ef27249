#pragma once
#include <cstdint>

// What the system hands out for an open file or a held lock, kept by the
// core's classes without knowing the system: a descriptor on POSIX, a
// HANDLE on Windows. Only the system half of a class looks inside.
using SystemHandle = std::intptr_t;
inline constexpr SystemHandle kNoSystemHandle = -1;
