// The parts of common/atomic_file.h that are the same on every system.
#include "common/atomic_file.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>

#include "base/file_path.h"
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

namespace {

constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr std::size_t kHalfDigits = 8;

std::string_view FileNameOf(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

// FNV-1a over the drawn half and the name.
std::uint32_t CheckOf(std::uint32_t drawn, std::string_view fileName) {
  std::uint32_t hash = 2166136261u;
  const auto mix = [&](unsigned char byte) { hash = (hash ^ byte) * 16777619u; };
  for (int shift = 0; shift < 32; shift += 8) mix(static_cast<unsigned char>(drawn >> shift));
  for (const char c : fileName) mix(static_cast<unsigned char>(c));
  return hash;
}

std::string Hex(std::uint32_t value) {
  std::string digits(kHalfDigits, '0');
  for (std::size_t index = kHalfDigits; index-- > 0; value >>= 4) digits[index] = "0123456789abcdef"[value & 0xF];
  return digits;
}

std::optional<std::uint32_t> FromHex(std::string_view digits) {
  std::uint32_t value = 0;
  for (const char c : digits) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  return value;
}

}  // namespace

std::string TemporaryNameFor(const std::string& path) {
  const std::uint32_t drawn = std::random_device{}();
  return path + "." + Hex(drawn) + Hex(CheckOf(drawn, FileNameOf(path))) + std::string(kTemporaryEnd);
}

bool IsTemporaryNameFor(const std::string& entry, const std::string& fileName) {
  const std::size_t start = fileName.size() + 1;
  if (entry.size() != start + 2 * kHalfDigits + kTemporaryEnd.size() || !entry.starts_with(fileName) ||
      entry[fileName.size()] != '.' || !entry.ends_with(kTemporaryEnd))
    return false;
  const std::optional<std::uint32_t> drawn = FromHex(std::string_view(entry).substr(start, kHalfDigits));
  const std::optional<std::uint32_t> check = FromHex(std::string_view(entry).substr(start + kHalfDigits, kHalfDigits));
  return drawn && check && *check == CheckOf(*drawn, fileName);
}

void RemoveLeftoverTemporaries(const std::string& path) {
  const std::string fileName(FileNameOf(path));
  const std::filesystem::path folder = SystemPath(path).parent_path();
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder.empty() ? std::filesystem::path(".") : folder, error), end;
       !error && it != end; it.increment(error)) {
    std::error_code statusError;
    if (!IsTemporaryNameFor(NameOfPath(it->path().filename()), fileName) ||
        !std::filesystem::is_regular_file(it->symlink_status(statusError)))
      continue;
    std::filesystem::remove(it->path(), statusError);
  }
}
