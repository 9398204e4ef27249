#include "platform/command_line_arguments.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/win32/core/wide_path.h"

std::vector<std::string> CommandLineArguments(int /*argc*/, char** /*argv*/) {
  int count = 0;
  wchar_t** const wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return {};
  std::vector<std::string> arguments;
  for (int index = 1; index < count; ++index) arguments.push_back(Utf8FromWide(wide[index]));
  ::LocalFree(wide);
  return arguments;
}
