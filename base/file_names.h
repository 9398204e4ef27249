#pragma once
#include <string>

// Names written on Windows: a backslash separates folders, and a file not
// found under its exact name is looked up without regard to letter case,
// folder by folder (CD file systems often show upper-case names).

// Backslashes turned into slashes; nothing else changes.
std::string NormalizeSeparators(const std::string& name);

// The existing file or folder the name denotes: the exact name when it
// exists, otherwise the first case-insensitive match of each component.
// When nothing matches, the name with its separators normalized, so that
// opening it fails as it would have. Relative names resolve from the
// current directory.
std::string ResolveFileName(const std::string& name);

// The folder part of a path up to and including its last separator ('/' or
// '\'), or empty when it has none.
std::string DirectoryOf(const std::string& path);
