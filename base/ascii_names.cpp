#include "base/ascii_names.h"

#include <cstdint>

std::size_t IgnoreCaseHash::operator()(std::string_view name) const {
  // FNV-1a over the folded bytes: names are short, and equal names in
  // different case must land in one bucket.
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(AsciiLower(c));
    hash *= 1099511628211ull;
  }
  return static_cast<std::size_t>(hash);
}
