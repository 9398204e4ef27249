#include "tests/support/piped_program.h"

#include <windows.h>

#include <iostream>

namespace {

// The exit code a killed program is given, which no test program returns.
constexpr UINT kKilledCode = 0x4B494C4Cu;

std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

// One argument as the C runtime's parser splits the command line again:
// quoted, with the backslashes before a quote doubled.
void AppendQuoted(std::wstring& line, const std::wstring& argument) {
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

}  // namespace

struct PipedProgram::Process {
  HANDLE process = nullptr;
  HANDLE output = nullptr;  // the pipe's reading end
  bool ended = false;
  DWORD code = 0;

  ~Process() {
    if (!ended) {
      TerminateProcess(process, kKilledCode);
      WaitForSingleObject(process, INFINITE);
    }
    CloseHandle(process);
    CloseHandle(output);
  }
  DWORD Reap() {
    if (!ended) {
      WaitForSingleObject(process, INFINITE);
      GetExitCodeProcess(process, &code);
      ended = true;
    }
    return code;
  }
};

PipedProgram::PipedProgram(std::unique_ptr<Process> process) : process_(std::move(process)) {}
PipedProgram::PipedProgram(PipedProgram&&) noexcept = default;
PipedProgram& PipedProgram::operator=(PipedProgram&&) noexcept = default;
PipedProgram::~PipedProgram() = default;

std::optional<PipedProgram> PipedProgram::Start(const std::filesystem::path& program,
                                                const std::vector<std::string>& arguments) {
  std::wstring line;
  AppendQuoted(line, program.wstring());
  for (const std::string& argument : arguments) {
    line += L' ';
    AppendQuoted(line, Wide(argument));
  }
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE reading = nullptr;
  HANDLE writing = nullptr;
  if (!CreatePipe(&reading, &writing, &inherited, 0)) return std::nullopt;
  // Only the writing end goes to the child, so that the pipe ends with it.
  SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writing;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION started{};
  // Wine under load now and then refuses a start that succeeds a moment
  // later; a test's child is worth a few tries, each failure told.
  BOOL ok = FALSE;
  for (int attempt = 0; attempt < 3 && !ok; ++attempt) {
    if (attempt > 0) Sleep(200);
    ok = CreateProcessW(program.wstring().c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &started);
    if (!ok) std::cerr << "CreateProcessW failed with error " << GetLastError() << "\n";
  }
  CloseHandle(writing);
  if (!ok) {
    CloseHandle(reading);
    return std::nullopt;
  }
  CloseHandle(started.hThread);
  auto process = std::make_unique<Process>();
  process->process = started.hProcess;
  process->output = reading;
  return PipedProgram(std::move(process));
}

std::size_t PipedProgram::ReadSome(char* block, std::size_t size) {
  DWORD count = 0;
  if (!ReadFile(process_->output, block, static_cast<DWORD>(size), &count, nullptr)) return 0;
  return count;
}

bool PipedProgram::Kill() {
  if (process_->ended) return false;
  const bool killed = TerminateProcess(process_->process, kKilledCode) != 0;
  return process_->Reap() == kKilledCode && killed;
}

std::optional<int> PipedProgram::Wait() {
  const DWORD code = process_->Reap();
  if (code == kKilledCode) return std::nullopt;
  return static_cast<int>(code);
}

std::filesystem::path ThisProgram() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length < name.size()) {
      name.resize(length);
      return name;
    }
    name.resize(name.size() * 2);
  }
}
