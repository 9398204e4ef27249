#pragma once
// The program's command line as the system hands it over (platform/posix/,
// platform/win32/).
#include <string>
#include <vector>

// The arguments after the program's name: argv itself on POSIX. On Windows
// argv is in the ANSI code page, which cannot hold every name, so the wide
// command line is split by the system's rules and given in UTF-8.
[[nodiscard]] std::vector<std::string> CommandLineArguments(int argc, char** argv);
