#include "media/raw_video_decoder.h"

#include <algorithm>

namespace {

bool IsRowFormat(int bitCount) { return bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32; }

}  // namespace

RawVideoDecoder::RawVideoDecoder(int width, int height, int bitCount, bool topDown, const VideoPalette& palette)
    : bitCount_(bitCount), topDown_(topDown), palette_(palette) {
  if (IsDecodableFrameSize(width, height)) picture_.Resize(width, height);
}

std::size_t RawVideoDecoder::RowBytes(int width, int bitCount) {
  const std::size_t bits = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(bitCount, 0));
  return (bits + 31) / 32 * 4;
}

void RawVideoDecoder::DecodeRow(const std::uint8_t* row, std::uint32_t* out) const {
  const int width = picture_.width;
  switch (bitCount_) {
    case 8:
      ExpandPaletteRows(row, 0, width, 1, palette_, out, 0);
      break;
    case 16:
      for (int x = 0; x < width; ++x) out[x] = FromRgb555(row[2 * x] | std::uint32_t{row[2 * x + 1]} << 8);
      break;
    default: {
      const int step = bitCount_ / 8;
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* pixel = row + x * step;  // blue, green, red
        out[x] = PackRgb(pixel[2], pixel[1], pixel[0]);
      }
    }
  }
}

DecodeResult RawVideoDecoder::Decode(std::span<const std::uint8_t> frame) {
  if (picture_.pixels.empty()) return DecodeProblem::FrameSizeOutOfRange;
  if (!IsRowFormat(bitCount_)) return DecodeProblem::UnknownRowFormat;
  const std::size_t stride = RowBytes(picture_.width, bitCount_);
  const std::size_t rows = static_cast<std::size_t>(picture_.height);
  // The last row need not carry its padding.
  const std::size_t lastRowBytes = (static_cast<std::size_t>(picture_.width) * static_cast<std::size_t>(bitCount_) + 7) / 8;
  if (frame.size() < stride * (rows - 1) + lastRowBytes) return DecodeProblem::DataEnds;
  for (std::size_t row = 0; row < rows; ++row) {
    const std::size_t y = topDown_ ? row : rows - 1 - row;
    DecodeRow(frame.data() + row * stride, &picture_.pixels[y * static_cast<std::size_t>(picture_.width)]);
  }
  return {};
}
