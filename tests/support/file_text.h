#pragma once
// Whole files as text for tests that lay out folders and read back what a
// program made there.
#include <filesystem>
#include <string>

// Writes `text` as the whole of `file`, making the folders on the way.
void WriteFileText(const std::filesystem::path& file, const std::string& text);
// The whole of `file`; empty when it cannot be read.
std::string ReadFileText(const std::filesystem::path& file);
