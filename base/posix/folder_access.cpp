#include "base/folder_access.h"

#include <unistd.h>

bool CanCreateFilesIn(const std::string& folder) { return ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0; }
