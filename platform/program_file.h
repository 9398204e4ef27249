#pragma once
#include <optional>
#include <string>
#include <vector>

// How a program file is run; the rule is the system's (platform/posix/,
// platform/win32/).
//
// POSIX: media such as FAT sticks and some CD mounts drop execute bits, so
// a program copied from one must still run: an ELF program through the
// loader its header names, a script through the interpreter named on its
// first line ("#!").
//
// Windows: a regular file named ".exe" or ".com", which the system starts
// itself. A batch file (".bat", ".cmd") is no program here: starting one
// means starting the command interpreter, which reads the arguments again
// by rules of its own, so it opens as a document, through the association
// the user's system has for it. Windows has no execute bits, so the last
// two kinds do not occur there.

enum class ProgramFile {
  NotAProgram,          // no regular file, or neither executable nor ELF nor "#!"
  Executable,           // has an execute bit the caller may use (Windows: .exe, .com)
  ElfWithoutExecuteBit, // an ELF program naming its loader, without the bit
  ScriptWithoutExecuteBit,
};

[[nodiscard]] ProgramFile ClassifyProgramFile(const std::string& path);

// Whether `file` is named as a program of the other system, which this
// one does not run as such: on POSIX a Windows program (".exe", ".com",
// ".bat"), which the player opens as a document; on Windows nothing, as
// its own programs are those.
[[nodiscard]] bool IsForeignProgramName(const std::string& file);

// The argument vector that runs `path` with `arguments`; its first entry is
// the file to execute (the program itself, its loader or its interpreter).
// No value when the file cannot be run as a program.
[[nodiscard]] std::optional<std::vector<std::string>> ProgramCommandLine(const std::string& path,
                                                                          const std::vector<std::string>& arguments);

// What runs the file, by the system's rule: its kind and the start of the
// argument vector (empty for no program).
struct ProgramPlan {
  ProgramFile kind = ProgramFile::NotAProgram;
  std::vector<std::string> command;
};
[[nodiscard]] ProgramPlan PlanProgram(const std::string& path);
