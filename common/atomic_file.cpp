// The parts of common/atomic_file.h that are the same on every system.
#include "common/atomic_file.h"

#include <algorithm>
#include <new>

#include "base/regular_file.h"

std::optional<FileContents> ReadWholeFile(const std::string& path, std::uint64_t limit) {
  RegularFile::Failure failure{};
  const std::optional<RegularFile> file = RegularFile::Open(path, &failure);
  if (!file) {
    if (failure == RegularFile::Failure::kUnreadable) return std::nullopt;
    return FileContents{};
  }
  if (file->size() > limit) return std::nullopt;
  try {
    FileContents contents;
    contents.identity = file->identity();
    std::string& bytes = contents.bytes;
    // One byte more than the file's length shows where it ends; a file that
    // grew since (or tells no length, as some virtual files) gets more room,
    // but never more than one byte past the limit.
    bytes.resize(static_cast<std::size_t>(file->size()) + 1);
    std::size_t have = 0;
    for (;;) {
      const std::size_t wanted = bytes.size() - have;
      const std::optional<std::size_t> got = file->ReadUpTo(bytes.data() + have, wanted, have);
      if (!got) return std::nullopt;
      have += *got;
      if (*got < wanted) break;
      if (have > limit) return std::nullopt;
      bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(2 * std::uint64_t{have} + 65536, limit + 1)));
    }
    bytes.resize(have);
    return contents;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

std::string TemporaryNameFor(const std::string& path) { return path + ".tmp"; }
