#pragma once
// A file name the tests write in UTF-8 (as Linux names files), as a path
// of this system: the same bytes on Linux, the same characters on Windows,
// where a path made from a narrow string would read it in the ANSI code
// page instead.
#include <filesystem>
#include <string>

inline std::filesystem::path Utf8Path(const std::string& name) {
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}
