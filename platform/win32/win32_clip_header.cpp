#include "platform/win32/win32_clip_header.h"

#include <algorithm>
#include <cstdlib>

#include "media/video_frame.h"
#include "platform/win32/win32_frame_decoder.h"

namespace {

HeaderPatch Word(std::size_t at, std::uint32_t value) {
  return HeaderPatch{at, {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)}};
}

bool IsRowDepth(std::uint16_t bitCount) { return bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32; }

// Video whose pixels are indexes into the format's colour table.
bool IsPaletteVideo(const AviVideoFormat& format) {
  constexpr std::uint32_t kRunLength4 = 2;
  const bool indexed = format.compression == kUncompressedRows || format.compression == kRunLength8 ||
                       format.compression == kRunLength4;
  return indexed && format.bitCount >= 1 && format.bitCount <= 8;
}

// The code ours is installed under for a codec we decode; none for others.
std::optional<std::uint32_t> OwnHandler(const AviVideoFormat& format) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = format.width;
  header.biHeight = format.height;
  header.biBitCount = format.bitCount;
  header.biCompression = format.compression;
  const std::optional<FrameCodec> codec = ClassifyFrames(header);
  return codec ? std::optional(InstalledCode(*codec)) : std::nullopt;
}

}  // namespace

std::optional<std::vector<HeaderPatch>> PresentedHeader(const AviVideoFormat& format) {
  const std::int64_t height = std::llabs(static_cast<std::int64_t>(format.height));
  if (!IsDecodableFrameSize(format.width, height)) return std::nullopt;
  std::vector<HeaderPatch> patches;
  if (IsPaletteVideo(format)) {
    const std::size_t entries = std::size_t{1} << format.bitCount;
    const std::size_t needed = format.colourCount == 0 ? entries : std::min<std::size_t>(format.colourCount, entries);
    if (format.coloursPresent == 0) return std::nullopt;
    if (format.coloursPresent < needed) {
      patches.push_back(Word(format.colourCountAt, static_cast<std::uint32_t>(format.coloursPresent)));
    }
  }
  if (format.compression == kUncompressedRows && IsRowDepth(format.bitCount)) {
    const std::uint32_t code = format.height < 0 ? kOwnTopDownRows : kOwnBottomUpRows;
    patches.push_back(Word(format.handlerAt, code));
    patches.push_back(Word(format.compressionAt, code));
    patches.push_back(Word(format.heightAt, static_cast<std::uint32_t>(height)));
  } else if (const std::optional<std::uint32_t> handler = OwnHandler(format)) {
    patches.push_back(Word(format.handlerAt, *handler));
  }
  return patches;
}
