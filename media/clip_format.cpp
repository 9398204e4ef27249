#include "media/clip_format.h"

#include <array>

#include "media/riff_chunks.h"

namespace {

constexpr std::uint32_t kRunLength4 = 2;

// The codes each decoder is found under, as files store them.
constexpr std::array kMotionJpeg{FourCharacterCode("MJPG"), FourCharacterCode("mjpg")};
constexpr std::array kCinepak{FourCharacterCode("cvid"), FourCharacterCode("CVID")};
constexpr std::array kVideo1{FourCharacterCode("CRAM"), FourCharacterCode("cram"), FourCharacterCode("MSVC"),
                             FourCharacterCode("msvc"), FourCharacterCode("WHAM"), FourCharacterCode("wham")};

template <std::size_t kCount>
bool OneOf(std::uint32_t code, const std::array<std::uint32_t, kCount>& codes) {
  for (const std::uint32_t entry : codes)
    if (entry == code) return true;
  return false;
}

}  // namespace

bool IsAviFile(std::span<const std::uint8_t> fileStart) {
  return fileStart.size() >= 12 && RiffTag(fileStart, 0, "RIFF") && RiffTag(fileStart, 8, "AVI ");
}

bool PlayerDecodes(const AviVideoFormat& format) {
  const std::uint32_t code = format.compression;
  if (code == kUncompressedRows)
    return format.bitCount == 8 || format.bitCount == 16 || format.bitCount == 24 || format.bitCount == 32;
  if (code == kRunLength8) return format.bitCount == 8;
  if (OneOf(code, kVideo1)) return format.bitCount == 16;
  return OneOf(code, kMotionJpeg) || OneOf(code, kCinepak);
}

std::string CompressionName(std::uint32_t compression) {
  if (compression == kUncompressedRows) return "uncompressed";
  if (compression == kRunLength8 || compression == kRunLength4) return "run-length";
  std::string name;
  for (int shift = 0; shift < 32; shift += 8) {
    const char c = static_cast<char>((compression >> shift) & 0xff);
    name += c >= 0x20 && c < 0x7f ? c : '?';
  }
  return name;
}
