#include "media/jpeg_frame_size.h"

#include <cstddef>

namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;

// The frame headers: SOF0 to SOF15 but for the three codes in that range
// that mean something else (DHT, JPG, DAC).
bool IsFrameHeader(std::uint8_t code) { return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC; }

// Markers that stand alone, without a length: RST0 to RST7, SOI, TEM.
bool StandsAlone(std::uint8_t code) { return (code >= 0xD0 && code <= 0xD8) || code == 0x01; }

int Big16(std::span<const std::uint8_t> bytes, std::size_t at) { return bytes[at] << 8 | bytes[at + 1]; }

}  // namespace

std::optional<JpegFrameSize> ReadJpegFrameSize(std::span<const std::uint8_t> image) {
  if (image.size() < 2 || image[0] != kMarker || image[1] != kStartOfImage) return std::nullopt;
  std::size_t at = 2;
  while (at + 2 <= image.size()) {
    if (image[at] != kMarker) return std::nullopt;
    const std::uint8_t code = image[at + 1];
    if (code == kMarker) {  // fill bytes before a marker
      ++at;
      continue;
    }
    if (StandsAlone(code)) {
      at += 2;
      continue;
    }
    if (at + 4 > image.size()) return std::nullopt;
    const std::size_t length = static_cast<std::size_t>(Big16(image, at + 2));
    if (length < 2) return std::nullopt;
    if (IsFrameHeader(code)) {
      // Length, precision, height, width.
      if (length < 7 || at + 9 > image.size()) return std::nullopt;
      return JpegFrameSize{Big16(image, at + 7), Big16(image, at + 5)};
    }
    at += 2 + length;
  }
  return std::nullopt;
}
