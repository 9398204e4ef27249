#include "base/file_path.h"

#include "platform/win32/core/wide_path.h"

std::filesystem::path SystemPath(const std::string& name) { return std::filesystem::path(WidePath(name)); }

std::string NameOfPath(const std::filesystem::path& path) { return Utf8FromWide(path.native()); }
