#pragma once
#include <ostream>
#include <string>
#include <vector>

// menucheck [--format=json] [--quiet] [--help] [--version] [FOLDER]
// Checks the project in FOLDER (the current folder by default) and prints
// the findings. Exit status 0 without errors, 1 with errors, 2 when the
// folder cannot be read or the command line is not understood.
enum MenuCheckStatus : int { kCheckClean = 0, kCheckFoundErrors = 1, kCheckCannotRead = 2 };

// `arguments` without the program's name.
int RunMenuCheck(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);
