#include "tests/support/file_times.h"

#include <windows.h>

#include "tests/support/utf8_path.h"

const std::chrono::nanoseconds kFileTimeStep{100};

bool SetModificationTime(const std::string& path, std::chrono::nanoseconds sinceEpoch) {
  // FILETIME counts steps of 100 ns from 1601-01-01.
  constexpr unsigned long long kStepsFrom1601To1970 = 116444736000000000ull;
  const unsigned long long steps = kStepsFrom1601To1970 + static_cast<unsigned long long>(sinceEpoch / kFileTimeStep);
  const FILETIME time{static_cast<DWORD>(steps), static_cast<DWORD>(steps >> 32)};
  const HANDLE file = CreateFileW(Utf8Path(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool set = SetFileTime(file, nullptr, &time, &time) != 0;
  CloseHandle(file);
  return set;
}
