#pragma once
#include <optional>
#include <string>
#include <vector>

// How a file named by a hotspot is found and a program started, without a
// command interpreter that would re-read the text.

enum class LaunchKind {
  Program,   // an executable file, or an ELF program or "#!" script without its execute bit
  Document,  // any other existing file or folder: opens with its associated program
  Url,       // scheme://... : opens with the desktop's handler
};

struct LaunchTarget {
  LaunchKind kind = LaunchKind::Document;
  std::string path;  // resolved path, or the URL as given
};

// Resolves `file` from the current directory with the rules for names
// written on Windows (backslashes, letter case); a bare name that is not in
// the current directory is also looked up on PATH. No value when nothing
// exists under that name.
std::optional<LaunchTarget> ResolveLaunchTarget(const std::string& file);

// The parameter text split into arguments: blanks separate, double quotes
// group (and are removed). Every other character is literal.
std::vector<std::string> SplitParameters(const std::string& parameters);

// Starts the program detached with the arguments and the environment the
// user started this program with (see start_environment.h), never waiting
// for it; the child is reaped so no zombie remains. A program without its
// execute bit runs through its loader or interpreter (see program_file.h).
// False when it could not start.
bool StartProgram(const std::string& path, const std::vector<std::string>& arguments);
