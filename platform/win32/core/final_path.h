#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "base/file_identity.h"

// The path the system gives for an open file: where every link, junction
// and substituted drive on the way leads (under Wine also a Unix symbolic
// link, which Windows programs see as no link at all), in the letter case
// of the disk, without the "\\?\" that marks the system's own form.
// Nothing when the file system cannot tell.
[[nodiscard]] std::optional<std::wstring> FinalPathOf(HANDLE file);

// The folder `path` names: everything up to its last separator, "." for a
// bare name.
[[nodiscard]] std::wstring FolderOfPath(const std::wstring& path);

// The identity of the folder at `folder`; nothing when it cannot be opened.
[[nodiscard]] std::optional<FileIdentity> IdentityOfFolder(const std::wstring& folder);
