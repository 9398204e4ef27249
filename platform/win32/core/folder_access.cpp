#include "base/folder_access.h"

#include <windows.h>

#include <string>

#include "platform/win32/core/owned_handle.h"
#include "platform/win32/core/wide_path.h"

bool CanCreateFilesIn(const std::string& folder) {
  // Windows ignores a folder's read-only attribute and answers for its
  // rights only when asked with the user's whole token, and a read-only
  // disc or share says so only when written: so a file is made and gone
  // again when closed.
  std::wstring name = WidePath(folder.empty() ? std::string(".") : folder);
  if (name.back() != L'\\' && name.back() != L'/') name += L'\\';
  name += L"menurun-write-test-" + std::to_wstring(::GetCurrentProcessId()) + L".tmp";
  const OwnedHandle probe(::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE,
                                        nullptr));
  return probe.valid();
}
