#pragma once
#include <string>
#include <vector>

// Names written on Windows: a backslash separates folders, and a file not
// found under its exact name is looked up without regard to letter case,
// folder by folder (CD file systems often show upper-case names).

// Backslashes turned into slashes; nothing else changes.
std::string NormalizeSeparators(const std::string& name);

// The existing file or folder the name denotes: the exact name when it
// exists, otherwise the first case-insensitive match of each component.
// When nothing matches, the name with its separators normalized, so that
// opening it fails as it would have. Relative names resolve from the
// current directory. A name that exists only under its own bytes (a
// system's path with a backslash in a folder's name) is found as it is.
std::string ResolveFileName(const std::string& name);

// The same for a name inside a folder the system named (the program's
// folder, a folder of PATH): the folder is taken as it is, byte for byte,
// never split at '\' nor looked up in other letter case; only `name`
// follows the Windows rules. `folder` need not end in a separator; an
// empty one is the current directory.
std::string ResolveFileNameIn(const std::string& folder, const std::string& name);

// The spellings under which a name stored by the project is looked for: the
// name itself, and when it is not valid UTF-8 also its Windows-1252 reading
// in UTF-8, which is what a copy of a Windows author's files to Linux names
// the file (byte 0xE9 of "caf\xE9.sh" finds "café.sh").
std::vector<std::string> StoredNameSpellings(const std::string& name);

// ResolveFileName of the first spelling that exists; the first spelling
// resolved when none does. For action, sound and clip names.
std::string ResolveStoredName(const std::string& name);

// The folder part of a path up to and including its last separator ('/' or
// '\'), or empty when it has none.
std::string DirectoryOf(const std::string& path);

// Whether a stored name starts at a root, by the rules of either system it
// may have been written on: "/" or "\", or a drive letter and a colon.
bool IsAbsoluteName(const std::string& name);
