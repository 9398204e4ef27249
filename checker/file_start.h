#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The first bytes of a file, as many as it has up to `limit`: enough for
// the headers of a clip or sound. Empty for what cannot be read.
std::vector<std::uint8_t> ReadFileStart(const std::string& path, std::size_t limit);

// Headers of clips and sounds lie well within this.
inline constexpr std::size_t kHeaderBytes = 256 * 1024;
