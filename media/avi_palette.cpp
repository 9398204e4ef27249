#include "media/avi_palette.h"

#include <algorithm>
#include <cstring>

namespace {

std::uint32_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

bool Tag(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
  return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

// One chunk: its tag at `at`, its contents after the 8-byte head.
struct Chunk {
  std::size_t at = 0;
  std::size_t size = 0;
  std::span<const std::uint8_t> Contents(std::span<const std::uint8_t> bytes) const {
    return bytes.subspan(at + 8, size);
  }
};

// The chunks of a list's contents, in order; each must fit in the list.
template <typename Visit>
void ForEachChunk(std::span<const std::uint8_t> list, Visit&& visit) {
  std::size_t at = 0;
  while (list.size() >= 8 && at <= list.size() - 8) {
    const std::size_t size = Word(list, at + 4);
    if (size > list.size() - at - 8) return;
    if (!visit(list, Chunk{at, size})) return;
    at += 8 + size + (size & 1);  // chunks are padded to even lengths
  }
}

bool IsList(std::span<const std::uint8_t> bytes, const Chunk& chunk, const char* type) {
  return Tag(bytes, chunk.at, "LIST") && chunk.size >= 4 && Tag(bytes, chunk.at + 8, type);
}

// The palette of a stream list whose header says video, if its format has one.
std::optional<VideoPalette> StreamPalette(std::span<const std::uint8_t> stream) {
  bool video = false;
  std::optional<VideoPalette> found;
  ForEachChunk(stream, [&](std::span<const std::uint8_t> bytes, const Chunk& chunk) {
    if (Tag(bytes, chunk.at, "strh")) video = chunk.size >= 4 && Tag(bytes, chunk.at + 8, "vids");
    if (!video || !Tag(bytes, chunk.at, "strf")) return true;
    const std::span<const std::uint8_t> format = chunk.Contents(bytes);
    constexpr std::size_t kBitmapHeaderSize = 40;
    if (format.size() < kBitmapHeaderSize) return false;
    const std::size_t headerSize = Word(format, 0);
    const unsigned bitCount = static_cast<unsigned>(format[14]) | static_cast<unsigned>(format[15]) << 8;
    if (bitCount < 1 || bitCount > 8 || headerSize < kBitmapHeaderSize || headerSize > format.size()) return false;
    std::size_t colours = Word(format, 32);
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
  if (fileStart.size() < 12 || !Tag(fileStart, 0, "RIFF") || !Tag(fileStart, 8, "AVI ")) return std::nullopt;
  // The file's stated length is unreliable (files cut short, grown); what
  // was read bounds the walk.
  const std::span<const std::uint8_t> top = fileStart.subspan(12);
  std::optional<VideoPalette> palette;
  ForEachChunk(top, [&](std::span<const std::uint8_t> bytes, const Chunk& header) {
    if (!IsList(bytes, header, "hdrl")) return !IsList(bytes, header, "movi");
    ForEachChunk(header.Contents(bytes).subspan(4), [&](std::span<const std::uint8_t> list, const Chunk& stream) {
      if (!IsList(list, stream, "strl")) return true;
      palette = StreamPalette(stream.Contents(list).subspan(4));
      return !palette;
    });
    return false;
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
