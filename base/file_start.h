#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The first bytes of a regular file, as many as it has up to `limit`.
// Empty for what cannot be read.
std::vector<std::uint8_t> ReadFileStart(const std::string& path, std::size_t limit);
