#include "common/log_file.h"

#include <windows.h>

#include "platform/win32/core/final_path.h"
#include "platform/win32/core/owned_handle.h"
#include "platform/win32/core/wide_path.h"
#include "platform/win32/core/handle_writes.h"

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE HandleOf(SystemHandle file) { return reinterpret_cast<HANDLE>(file); }

std::wstring LastComponent(const std::wstring& path) {
  const std::size_t last = path.find_last_of(L"/\\");
  return last == std::wstring::npos ? path : path.substr(last + 1);
}

// Whether the open file is the entry `path` names in its folder and not
// one a link leads to. Windows links are reparse points, refused as such;
// under Wine a Unix symbolic link is none, and shows only in where the
// opened file lies.
bool IsTheEntryItself(HANDLE file, const std::wstring& path) {
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return false;
    if (length < full.size()) {
      full.resize(length);
      break;
    }
    full.resize(length);
  }
  const std::optional<std::wstring> final = FinalPathOf(file);
  if (!final) return false;
  const std::wstring asked = LastComponent(full);
  const std::wstring found = LastComponent(*final);
  if (::CompareStringOrdinal(asked.c_str(), static_cast<int>(asked.size()), found.c_str(),
                             static_cast<int>(found.size()), TRUE) != CSTR_EQUAL) {
    return false;
  }
  const std::optional<FileIdentity> askedFolder = IdentityOfFolder(FolderOfPath(full));
  const std::optional<FileIdentity> foundFolder = IdentityOfFolder(FolderOfPath(*final));
  return askedFolder && foundFolder && askedFolder->volume == foundFolder->volume &&
         askedFolder->fileNumber == foundFolder->fileNumber;
}

}  // namespace

SystemHandle CreateLogFile(const std::string& path) {
  // The name itself is opened, never what a link or junction of that name
  // leads to, and it is emptied only once it is known to be a regular file
  // of its own. A new file is made only where no entry of that name is,
  // so that no link that leads nowhere makes one elsewhere. Others may
  // read the log while the player writes.
  const std::wstring wide = WidePath(path);
  constexpr DWORD kFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
  OwnedHandle file(::CreateFileW(wide.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, kFlags, nullptr));
  const bool existed = file.valid();
  if (!existed && ::GetLastError() == ERROR_FILE_NOT_FOUND) {
    file.Reset(::CreateFileW(wide.c_str(), GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW, kFlags, nullptr));
  }
  if (!file.valid() || ::GetFileType(file.get()) != FILE_TYPE_DISK) return kNoSystemHandle;
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(file.get(), &information)) return kNoSystemHandle;
  if ((information.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0)
    return kNoSystemHandle;
  if (existed && (!IsTheEntryItself(file.get(), wide) || !::SetEndOfFile(file.get()))) return kNoSystemHandle;
  return reinterpret_cast<SystemHandle>(file.Release());
}

void AppendToLogFile(SystemHandle file, std::string_view bytes) { (void)WriteAllBytes(HandleOf(file), bytes); }

void CloseLogFile(SystemHandle file) { ::CloseHandle(HandleOf(file)); }
