#include "platform/process_environment.h"

#include <windows.h>

#include <cstdlib>
#include <string_view>

#include "platform/win32/core/wide_path.h"

std::optional<std::string> TakeEnvironmentVariable(const char* name) {
  const std::wstring wide = WidePath(name);
  const DWORD room = ::GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
  std::optional<std::string> value;
  if (room > 0) {
    std::wstring text(room, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(wide.c_str(), text.data(), room);
    if (length < room) value = Utf8FromWide(std::wstring_view(text.data(), length));
  }
  // Gone from the system's copy, which started programs inherit, and from
  // the C runtime's, which getenv reads.
  ::SetEnvironmentVariableW(wide.c_str(), nullptr);
  ::_wputenv((wide + L"=").c_str());
  return value;
}

std::vector<std::string> EnvironmentEntries() {
  wchar_t* const block = ::GetEnvironmentStringsW();
  if (block == nullptr) return {};
  std::vector<std::string> entries;
  for (const wchar_t* entry = block; *entry != L'\0';) {
    const std::wstring_view text(entry);
    entries.push_back(Utf8FromWide(text));
    entry += text.size() + 1;
  }
  ::FreeEnvironmentStringsW(block);
  return entries;
}

// Windows programs ask the system for their current folder, which a
// started program inherits.
void AnnounceCurrentFolder(const std::string& /*folder*/) {}
