#include "base/file_path.h"

std::filesystem::path SystemPath(const std::string& name) { return std::filesystem::path(name); }

std::string NameOfPath(const std::filesystem::path& path) { return path.string(); }
