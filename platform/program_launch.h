#pragma once
#include <optional>
#include <string>
#include <vector>

// How a file named by a hotspot is found and a program started, without a
// command interpreter that would re-read the text. What counts as a program
// is the system's rule (platform/program_file.h).

enum class LaunchKind {
  Program,   // a file this system starts as a program (see program_file.h)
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

// Where a bare name lies on PATH, as the system's shell finds a command:
// on POSIX the first executable file of that name in a folder of PATH
// (separated by ':'); on Windows the first file of that name, or of that
// name with one of PATHEXT's extensions when it has none, in a folder of
// PATH (separated by ';'). An empty entry of PATH is skipped rather than
// read as the current directory, which was searched already.
std::optional<LaunchTarget> FindProgramOnPath(const std::string& name);

// The parameter text split into arguments: blanks separate, double quotes
// group (and are removed). Every other character is literal.
std::vector<std::string> SplitParameters(const std::string& parameters);

// Starts the program detached with the arguments and the environment the
// user started this program with (see start_environment.h), in the current
// folder, never waiting for it. On POSIX the child is reaped so no zombie
// remains, and a program without its execute bit runs through its loader
// or interpreter (see program_file.h). On Windows the arguments are quoted
// by the rules the C runtime splits a command line with, so the program
// receives them as they are here. False when it could not start.
bool StartProgram(const std::string& path, const std::vector<std::string>& arguments);

// The shell's "open" of a hotspot's file, up to what only a desktop can do:
// only "open" is known (an empty operation means the same, as it does for
// the shell); the file is resolved, and a program is started with the
// parameters split. A file that is no program, or a program that could not
// start (every file on some CD and FAT mounts has an execute bit), is
// returned to be opened with its associated program; no value when there is
// nothing more to do.
std::optional<LaunchTarget> StartProgramOrFindDocument(const std::string& operation, const std::string& file,
                                                       const std::optional<std::string>& parameters);
