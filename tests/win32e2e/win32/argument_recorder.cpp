// argument_recorder.exe: a program a hotspot starts. It writes its working
// folder, then each argument as the C runtime splits the command line, one
// line each in UTF-8, into "arguments.txt" beside itself; written under
// another name first, so that a test never reads half of it.
#include <windows.h>

#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string bytes(static_cast<size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
  bytes.pop_back();
  return bytes;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  wchar_t folder[MAX_PATH] = {};
  wchar_t self[MAX_PATH] = {};
  if (::GetCurrentDirectoryW(MAX_PATH, folder) == 0 || ::GetModuleFileNameW(nullptr, self, MAX_PATH) == 0) return 1;
  std::wstring target(self);
  target.erase(target.find_last_of(L'\\') + 1);
  const std::wstring part = target + L"arguments.part";
  target += L"arguments.txt";

  std::string text = Utf8(folder) + "\n";
  for (int index = 1; index < argc; ++index) text += Utf8(argv[index]) + "\n";
  HANDLE file = ::CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  const BOOL wrote = ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  ::CloseHandle(file);
  if (!wrote || written != text.size()) return 1;
  return ::MoveFileExW(part.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
