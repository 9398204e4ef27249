#pragma once
// The system half of base/file_names.cpp (base/posix/, platform/win32/core/).
#include <optional>
#include <string>

// The file or folder that the '/'-separated `relative` names inside
// `folder` (taken as it is, ending in a separator; empty when `relative`
// is a whole name, whose root is taken as it is), spelled as the folders
// hold it: on POSIX, where names match byte for byte, the two joined as
// they are; on Windows, where a name in any letter case finds an entry,
// each component of `relative` in the folder's own spelling, so that the
// name shown, compared or written keeps the case the file has on disk.
// Nothing when there is no such file or folder.
[[nodiscard]] std::optional<std::string> ExistingSpelling(const std::string& folder, const std::string& relative);
