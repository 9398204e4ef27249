#pragma once
#include <optional>
#include <string>

#include "platform/command_line.h"

// The start of a desktop program's main, before its window system starts:
// the command line read and the folder it names entered.
struct ProgramStart {
  // Set when the program ends at once with this status (help, version, a
  // misuse, a folder that cannot be entered); the messages are printed.
  std::optional<int> exitStatus;
  // The folder named on the command line, absolute and ending in the
  // system's separator ('/', or '\\' on Windows). It is the current folder
  // now, as if the program had been started there.
  std::optional<std::string> folder;
};

// Reads the command line (help and version to standard output, problems to standard
// error) and enters the folder it names.
ProgramStart StartFromCommandLine(const CommandLineSyntax& syntax, int argc, char** argv);

// Makes `folder` the process's current folder for good and tells programs
// started later through PWD (on POSIX); the absolute folder ending in the
// system's separator, or no value with the reason in `problem`.
std::optional<std::string> EnterProgramFolder(const std::string& folder, std::string& problem);
