#pragma once
// The system half of the debug log (common/posix/, platform/win32/core/).
#include <string>
#include <string_view>

#include "base/system_handle.h"

// Creates or empties the regular file at `path` for writing, never through
// a link, never waiting (a FIFO of that name has no reader) and never
// emptying what is no regular file; kNoSystemHandle when it is not one or
// cannot be opened.
[[nodiscard]] SystemHandle CreateLogFile(const std::string& path);

// Writes all the bytes at the end of what was written; a failure is
// ignored, as a lost log line changes nothing the player does.
void AppendToLogFile(SystemHandle file, std::string_view bytes);

void CloseLogFile(SystemHandle file);
