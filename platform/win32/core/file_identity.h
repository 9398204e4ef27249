#pragma once
#include <windows.h>

#include <optional>

#include "base/file_identity.h"

// The identity of the file the information describes: its volume's serial
// number, its file index there, its size and its last write.
[[nodiscard]] FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& information);

// The open file's identity; nothing when the system cannot tell it.
[[nodiscard]] std::optional<FileIdentity> IdentityOfHandle(HANDLE file);
