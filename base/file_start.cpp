#include "base/file_start.h"

#include <algorithm>
#include <optional>

#include "base/regular_file.h"

std::vector<std::uint8_t> ReadFileStart(const std::string& path, std::size_t limit) {
  const std::optional<RegularFile> file = RegularFile::Open(path);
  if (!file) return {};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::uint64_t>(file->size(), limit)));
  const std::optional<std::size_t> read = file->ReadUpTo(bytes.data(), bytes.size(), 0);
  bytes.resize(read.value_or(0));
  return bytes;
}
