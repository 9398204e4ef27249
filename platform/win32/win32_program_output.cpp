#include "platform/win32/win32_program_output.h"

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <vector>

#include "platform/win32/core/wide_path.h"

namespace {

bool IsOpen(DWORD which) {
  HANDLE handle = ::GetStdHandle(which);
  return handle && handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

std::wstring ProgramName() {
  std::vector<wchar_t> path(MAX_PATH * 4, L'\0');
  const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  return std::filesystem::path(std::wstring(path.data(), length)).stem().wstring();
}

}  // namespace

ProgramOutput::ProgramOutput() {
  const bool output = IsOpen(STD_OUTPUT_HANDLE);
  const bool errors = IsOpen(STD_ERROR_HANDLE);
  if (output && errors) return;
  if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
    if (!output && !std::freopen("CONOUT$", "w", stdout)) return;
    if (!errors && !std::freopen("CONOUT$", "w", stderr)) return;
    return;
  }
  keeping_ = true;
  if (!output) previousOutput_ = std::cout.rdbuf(output_.rdbuf());
  if (!errors) previousErrors_ = std::cerr.rdbuf(errors_.rdbuf());
}

ProgramOutput::~ProgramOutput() {
  if (previousOutput_) std::cout.rdbuf(previousOutput_);
  if (previousErrors_) std::cerr.rdbuf(previousErrors_);
  if (!keeping_) return;
  const std::string text = output_.str() + errors_.str();
  if (text.empty()) return;
  const UINT icon = errors_.str().empty() ? MB_ICONINFORMATION : MB_ICONEXCLAMATION;
  ::MessageBoxW(nullptr, WidePath(text).c_str(), ProgramName().c_str(), MB_OK | icon);
}

void ProgramOutput::DesktopStarted() {
  if (!keeping_) return;
  keeping_ = false;
  // Nothing reads these any more; a stream without a buffer drops output.
  if (previousOutput_) std::cout.rdbuf(nullptr);
  if (previousErrors_) std::cerr.rdbuf(nullptr);
}
