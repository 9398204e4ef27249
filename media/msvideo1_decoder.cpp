#include "media/msvideo1_decoder.h"

#include <algorithm>

namespace {

std::uint32_t Little16(std::span<const std::uint8_t> data) { return data[0] | (std::uint32_t{data[1]} << 8); }

}  // namespace

MsVideo1Decoder::MsVideo1Decoder(int width, int height) {
  if (IsDecodableFrameSize(width, height)) picture_.Resize(width, height);
}

// Bit n of `flags` belongs to pixel n of the block, counted from its bottom
// left, row by row upwards; a clear bit takes the first colour of a pair.
void MsVideo1Decoder::PaintBlock(int blockX, int blockRow, const std::uint32_t (&colors)[8], std::uint32_t flags,
                                 bool eightColors) {
  const int bottom = picture_.height - 1 - blockRow * 4;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column, flags >>= 1) {
      const int pair = eightColors ? ((row & 2) << 1) + (column & 2) : 0;
      const std::uint32_t color = colors[pair + ((flags & 1) ^ 1)];
      picture_.at(blockX * 4 + column, bottom - row) = color;
    }
  }
}

DecodeResult MsVideo1Decoder::Decode(std::span<const std::uint8_t> frame) {
  if (picture_.pixels.empty()) return DecodeProblem::FrameSizeOutOfRange;
  // Blocks that do not fit whole stay as they were, as the encoder makes none.
  const int blocksWide = picture_.width / 4;
  const int blocksHigh = picture_.height / 4;
  int remaining = blocksWide * blocksHigh;
  int skip = 0;
  for (int blockRow = 0; blockRow < blocksHigh; ++blockRow) {
    for (int blockX = 0; blockX < blocksWide; ++blockX) {
      if (skip > 0) {
        --skip;
        --remaining;
        continue;
      }
      if (frame.size() < 2) return DecodeProblem::DataEnds;
      const std::uint8_t low = frame[0];
      const std::uint8_t high = frame[1];
      frame = frame.subspan(2);
      std::uint32_t colors[8] = {};
      if (low == 0 && high == 0 && remaining == 0) return {};
      if ((high & 0xFC) == 0x84) {
        // Skips this block and the count that follows, less one.
        skip = ((high - 0x84) << 8) + low - 1;
      } else if (high < 0x80) {
        const std::uint32_t flags = (std::uint32_t{high} << 8) | low;
        if (frame.size() < 4) return DecodeProblem::DataEnds;
        const std::uint32_t first = Little16(frame);
        const bool eightColors = (first & 0x8000) != 0;
        const std::size_t colorBytes = eightColors ? 16 : 4;
        if (frame.size() < colorBytes) return DecodeProblem::DataEnds;
        for (std::size_t index = 0; index < colorBytes / 2; ++index) colors[index] = FromRgb555(Little16(frame.subspan(index * 2)));
        frame = frame.subspan(colorBytes);
        PaintBlock(blockX, blockRow, colors, flags, eightColors);
      } else {
        colors[0] = colors[1] = FromRgb555((std::uint32_t{high} << 8) | low);
        PaintBlock(blockX, blockRow, colors, 0, false);
      }
      --remaining;
    }
  }
  return {};
}
