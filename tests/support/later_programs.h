#pragma once
// What a program started later learns of the folder this one entered: on
// POSIX the variable PWD names it (shells and programs read it rather than
// the system's resolved name); Windows keeps no such variable, and a
// program started later inherits the current folder.
#include <filesystem>

void ExpectLaterProgramsToldOfFolder(const std::filesystem::path& folder);
