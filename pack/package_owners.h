#pragma once
#include <string>
#include <vector>

// Reads the answer of `dpkg -S PATH...`: "PACKAGE[:ARCH][, PACKAGE...]: PATH"
// lines; diversions and dpkg's messages (of paths no package holds) are
// passed over. The
// packages without their architecture, each once, sorted.
std::vector<std::string> ParsePackageOwners(const std::string& text);
