#include "player/log_file.h"

#include <windows.h>

#include "base/win32/owned_handle.h"
#include "base/win32/wide_path.h"
#include "common/win32/handle_writes.h"

namespace {

HANDLE HandleOf(SystemHandle file) { return reinterpret_cast<HANDLE>(file); }

}  // namespace

SystemHandle CreateLogFile(const std::string& path) {
  // The name itself is opened, never what a link or junction of that name
  // leads to, and it is emptied only once it is known to be a regular file
  // of its own. Others may read it while the player writes.
  OwnedHandle file(::CreateFileW(WidePath(path).c_str(), GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.valid() || ::GetFileType(file.get()) != FILE_TYPE_DISK) return kNoSystemHandle;
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(file.get(), &information)) return kNoSystemHandle;
  if ((information.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0)
    return kNoSystemHandle;
  if (!::SetEndOfFile(file.get())) return kNoSystemHandle;
  return reinterpret_cast<SystemHandle>(file.Release());
}

void AppendToLogFile(SystemHandle file, std::string_view bytes) { (void)WriteAllBytes(HandleOf(file), bytes); }

void CloseLogFile(SystemHandle file) { ::CloseHandle(HandleOf(file)); }
