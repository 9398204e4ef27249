#include "media/avi_palette.h"

#include <algorithm>

#include "media/riff_chunks.h"

namespace {

// The palette of a stream list whose header says video, if its format has one.
std::optional<VideoPalette> StreamPalette(std::span<const std::uint8_t> stream) {
  bool video = false;
  std::optional<VideoPalette> found;
  ForEachRiffChunk(stream, [&](std::span<const std::uint8_t> bytes, const RiffChunk& chunk) {
    if (RiffTag(bytes, chunk.at, "strh")) video = chunk.size >= 4 && RiffTag(bytes, chunk.at + 8, "vids");
    if (!video || !RiffTag(bytes, chunk.at, "strf")) return true;
    const std::span<const std::uint8_t> format = chunk.Contents(bytes);
    constexpr std::size_t kBitmapHeaderSize = 40;
    if (format.size() < kBitmapHeaderSize) return false;
    const std::size_t headerSize = RiffWord(format, 0);
    const unsigned bitCount = static_cast<unsigned>(format[14]) | static_cast<unsigned>(format[15]) << 8;
    if (bitCount < 1 || bitCount > 8 || headerSize < kBitmapHeaderSize || headerSize > format.size()) return false;
    std::size_t colours = RiffWord(format, 32);
    if (colours == 0 || colours > (1u << bitCount)) colours = 1u << bitCount;
    colours = std::min(colours, (format.size() - headerSize) / 4);
    if (colours == 0) return false;
    VideoPalette palette{};
    for (std::size_t entry = 0; entry < colours; ++entry) {
      const std::uint8_t* quad = format.data() + headerSize + entry * 4;  // blue, green, red, unused
      palette[entry] = static_cast<std::uint32_t>(quad[2]) << 16 | static_cast<std::uint32_t>(quad[1]) << 8 | quad[0];
    }
    found = palette;
    return false;
  });
  return found;
}

}  // namespace

std::optional<VideoPalette> ReadAviVideoPalette(std::span<const std::uint8_t> fileStart) {
  std::optional<VideoPalette> palette;
  ForEachAviStream(fileStart, [&](std::span<const std::uint8_t> stream) {
    palette = StreamPalette(stream);
    return !palette;
  });
  return palette;
}

void ExpandPaletteRows(const std::uint8_t* indexes, std::size_t sourceStride, int width, int height,
                       const VideoPalette& palette, std::uint32_t* target, std::size_t targetStride) {
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = indexes + static_cast<std::size_t>(y) * sourceStride;
    std::uint32_t* out = target + static_cast<std::size_t>(y) * targetStride;
    for (int x = 0; x < width; ++x) out[x] = palette[row[x]];
  }
}
