#include "platform/program_launch.h"

#include <windows.h>

#include "base/ascii_names.h"
#include "base/file_names.h"
#include "base/regular_file.h"
#include "platform/win32/core/wide_path.h"
#include "platform/command_line_quoting.h"
#include "platform/program_file.h"
#include "platform/start_environment.h"

namespace {

// What the system's shell takes when PATHEXT is not set.
constexpr const char* kDefaultProgramExtensions = ".COM;.EXE;.BAT;.CMD";

std::optional<std::string> EnvironmentVariable(const wchar_t* name) {
  const DWORD room = ::GetEnvironmentVariableW(name, nullptr, 0);
  if (room == 0) return std::nullopt;
  std::wstring text(room, L'\0');
  const DWORD length = ::GetEnvironmentVariableW(name, text.data(), room);
  if (length == 0 || length >= room) return std::nullopt;
  return Utf8FromWide(std::wstring_view(text.data(), length));
}

// The entries of a list separated by ';', without the quotes a folder of
// PATH may be written in; empty entries are left out.
std::vector<std::string> ListEntries(const std::string& list) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    std::string entry = list.substr(start, end - start);
    start = end + 1;
    std::erase(entry, '"');
    if (!entry.empty()) entries.push_back(std::move(entry));
  }
  return entries;
}

// The names the shell tries for a command: the name itself when it has an
// extension, otherwise the name with each of PATHEXT's extensions in turn.
std::vector<std::string> CommandFileNames(const std::string& name) {
  if (name.find('.') != std::string::npos) return {name};
  std::vector<std::string> names;
  for (const std::string& extension :
       ListEntries(EnvironmentVariable(L"PATHEXT").value_or(kDefaultProgramExtensions))) {
    names.push_back(name + extension);
  }
  return names;
}

// A block of "NAME=value" entries, each ended by a zero, with one more
// zero at its end.
std::wstring EnvironmentBlock(const std::vector<std::string>& entries) {
  std::wstring block;
  for (const std::string& entry : entries) {
    block += WidePath(entry);
    block += L'\0';
  }
  block += L'\0';
  return block;
}

}  // namespace

std::optional<LaunchTarget> FindProgramOnPath(const std::string& name) {
  const std::optional<std::string> path = EnvironmentVariable(L"PATH");
  if (!path) return std::nullopt;
  const std::vector<std::string> names = CommandFileNames(name);
  for (const std::string& folder : ListEntries(*path)) {
    for (const std::string& file : names) {
      const std::string candidate = ResolveFileNameIn(folder, file);
      if (!RegularFile::Open(candidate)) continue;
      // A batch file found so opens as a document, as one in the current
      // folder does (program_file.h).
      const bool program = ClassifyProgramFile(candidate) != ProgramFile::NotAProgram;
      return LaunchTarget{program ? LaunchKind::Program : LaunchKind::Document, candidate};
    }
  }
  return std::nullopt;
}

bool StartProgram(const std::string& path, const std::vector<std::string>& arguments) {
  const std::optional<std::vector<std::string>> command = ProgramCommandLine(path, arguments);
  if (!command) return false;
  // Each argument is read as a name is (UTF-8, else Windows-1252) before
  // the line is put together, so that one argument's reading does not
  // depend on another's bytes.
  std::vector<std::string> texts;
  for (const std::string& argument : *command) texts.push_back(Utf8FromWide(WidePath(argument)));
  std::wstring line = WidePath(QuotedCommandLine(texts));
  std::wstring environment = EnvironmentBlock(StartEnvironment());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // No handles of ours go with it, and the current folder is its own.
  if (!::CreateProcessW(WidePath(command->front()).c_str(), line.data(), nullptr, nullptr, FALSE,
                        CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr, &startup, &process)) {
    return false;
  }
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return true;
}
