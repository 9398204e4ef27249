#pragma once
#include <optional>
#include <string>
#include <vector>

// How a program file is run. Media such as FAT sticks and some CD mounts
// drop execute bits, so a program copied from one must still run: an ELF
// program through the loader its header names, a script through the
// interpreter named on its first line ("#!").

enum class ProgramFile {
  NotAProgram,          // no regular file, or neither executable nor ELF nor "#!"
  Executable,           // has an execute bit the caller may use
  ElfWithoutExecuteBit, // an ELF program naming its loader, without the bit
  ScriptWithoutExecuteBit,
};

[[nodiscard]] ProgramFile ClassifyProgramFile(const std::string& path);

// The argument vector that runs `path` with `arguments`; its first entry is
// the file to execute (the program itself, its loader or its interpreter).
// No value when the file cannot be run as a program.
[[nodiscard]] std::optional<std::vector<std::string>> ProgramCommandLine(const std::string& path,
                                                                          const std::vector<std::string>& arguments);
