#pragma once
#include <string>

// Whether this process may create files in `folder` (empty: the current
// folder): on POSIX the system's answer to the question; on Windows a
// file is made there and removed again, which also tells a read-only
// disk, the folder's security and a network share's rights.
[[nodiscard]] bool CanCreateFilesIn(const std::string& folder);
