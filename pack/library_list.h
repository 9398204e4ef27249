#pragma once
#include <string>
#include <vector>

// The shared libraries that ldd lists for one or more ELF files.
struct ListedLibrary {
  std::string name;  // as the program asks for it ("libQt6Core.so.6"), the loader's file name for the loader
  std::string path;  // where this system has it; empty when ldd found none
};

// Reads ldd's output: "NAME => PATH (ADDRESS)" lines, the loader's own
// "/PATH (ADDRESS)" line, "NAME => not found"; the kernel's virtual library
// (no path) and the "FILE:" headers ldd prints for several files are passed
// over. Each library once, in the order first listed.
std::vector<ListedLibrary> ParseLibraryList(const std::string& text);
