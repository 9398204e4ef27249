#pragma once
// Names of ours are bytes: as a project stores them (UTF-8 when valid, else
// Windows-1252) or as the system gave them. These two functions are the one
// place where such a name becomes the path the standard file-system library
// takes, and back. On POSIX the bytes are the path; on Windows they become
// UTF-16 (platform/win32/core/wide_path.h).
#include <filesystem>
#include <string>

[[nodiscard]] std::filesystem::path SystemPath(const std::string& name);
[[nodiscard]] std::string NameOfPath(const std::filesystem::path& path);
