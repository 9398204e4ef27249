#include "common/foreign_picture.h"

#include <array>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/ascii_names.h"
#include "base/file_names.h"
#include "base/file_path.h"
#include "base/regular_file.h"

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::array<std::uint8_t, 3> kJpegStart{0xff, 0xd8, 0xff};
constexpr std::array<const char*, 3> kForeignExtensions{".png", ".jpg", ".jpeg"};

template <std::size_t kCount>
bool StartsWith(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, kCount>& start) {
  if (bytes.size() < kCount) return false;
  for (std::size_t index = 0; index < kCount; ++index)
    if (bytes[index] != start[index]) return false;
  return true;
}

}  // namespace

const char* ForeignFormatName(ForeignFormat format) { return format == ForeignFormat::Png ? "PNG" : "JPEG"; }

std::optional<ForeignFormat> ForeignFormatOf(std::span<const std::uint8_t> fileStart) {
  if (StartsWith(fileStart, kPngSignature)) return ForeignFormat::Png;
  if (StartsWith(fileStart, kJpegStart)) return ForeignFormat::Jpeg;
  return std::nullopt;
}

std::optional<ForeignFormat> ForeignFormatOfFile(const std::string& path) {
  const std::optional<RegularFile> file = RegularFile::Open(path);
  if (!file) return std::nullopt;
  std::array<std::uint8_t, kPngSignature.size()> start{};
  const std::optional<std::size_t> read = file->ReadUpTo(start.data(), start.size(), 0);
  if (!read) return std::nullopt;
  return ForeignFormatOf(std::span<const std::uint8_t>(start.data(), *read));
}

std::optional<std::string> ForeignPictureFor(const std::string& bmpPath) {
  const std::string folder = DirectoryOf(bmpPath);
  std::string stem = bmpPath.substr(folder.size());
  if (!EndsWithIgnoringCase(stem, ".bmp")) return std::nullopt;
  stem.resize(stem.size() - 4);
  std::vector<std::string> wanted;
  for (const char* extension : kForeignExtensions) wanted.push_back(stem + extension);
  std::error_code error;
  const std::filesystem::path where = SystemPath(folder.empty() ? std::string(".") : folder);
  // In the order of the extensions, whatever order the folder lists them in.
  std::array<std::optional<std::string>, kForeignExtensions.size()> found;
  for (std::filesystem::directory_iterator entry(where, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = NameOfPath(entry->path().filename());
    for (std::size_t index = 0; index < wanted.size(); ++index) {
      if (found[index] || !EqualIgnoringCase(name, wanted[index])) continue;
      const std::string path = folder + name;
      if (ForeignFormatOfFile(path)) found[index] = path;
    }
  }
  for (const std::optional<std::string>& path : found)
    if (path) return path;
  return std::nullopt;
}
