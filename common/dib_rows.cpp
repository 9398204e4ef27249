#include "common/dib_rows.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::uint32_t kOpaqueBlack = 0xff000000u;

std::uint32_t opaque(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return kOpaqueBlack | red << 16 | green << 8 | blue;
}

bool paintableBitCount(const DibHeader& header) {
  switch (header.compression) {
    case kCompressionRgb:
      return header.bitCount == 1 || header.bitCount == 4 || header.bitCount == 8 || header.bitCount == 16 ||
             header.bitCount == 24 || header.bitCount == 32;
    case kCompressionRle8: return header.bitCount == 8;
    case kCompressionRle4: return header.bitCount == 4;
    case kCompressionBitFields:
    case kCompressionAlphaBitFields:
      // A 64-byte header means an OS/2 picture, whose code 3 is Huffman coding.
      return header.headerSize != 64 && (header.bitCount == 16 || header.bitCount == 32);
    default: return false;
  }
}

std::uint64_t rowStride(const DibHeader& header) {
  return (static_cast<std::uint64_t>(header.width) * header.bitCount + 31) / 32 * 4;
}

}  // namespace

// Channels of fewer than 8 bits repeat their bits downwards, so that the
// largest value becomes 255; wider channels keep their top 8 bits.
void PixelColors::Channel::setMask(std::uint32_t channelMask) {
  mask = channelMask;
  shift = channelMask == 0 ? 0 : std::countr_zero(channelMask);
  bits = std::bit_width(channelMask >> shift);
  if (bits == 0 || bits > 8) return;
  for (std::uint32_t value = 0; value < (1u << bits); ++value) {
    std::uint32_t repeated = 0;
    for (int position = 8 - bits; position > -bits; position -= bits)
      repeated |= position >= 0 ? value << position : value >> -position;
    small[value] = static_cast<std::uint8_t>(repeated);
  }
}

std::uint32_t PixelColors::Channel::scaled(std::uint32_t pixel) const {
  const std::uint32_t value = (pixel & mask) >> shift;
  return bits <= 8 ? small[value] : value >> (bits - 8);
}

std::uint32_t PixelColors::masked(std::uint32_t pixel) const {
  return opaque(red_.scaled(pixel), green_.scaled(pixel), blue_.scaled(pixel));
}

std::optional<PixelColors> PixelColors::make(const DibHeader& header, const ByteReader& block) {
  if (!paintableBitCount(header)) return std::nullopt;
  PixelColors colors;
  colors.bitCount_ = header.bitCount;
  colors.indexColors_.fill(kOpaqueBlack);
  const std::size_t usable = std::min<std::size_t>(header.colorCount, colors.indexColors_.size());
  for (std::size_t i = 0; i < usable; ++i) {
    const std::uint64_t entry = header.colorTableOffset + std::uint64_t{i} * header.colorEntrySize;
    if (block.holds(entry, 3)) colors.indexColors_[i] = opaque(block.u8(entry + 2), block.u8(entry + 1), block.u8(entry));
  }

  const bool bitFields = header.compression == kCompressionBitFields || header.compression == kCompressionAlphaBitFields;
  if (header.bitCount == 16 && !bitFields) {
    colors.red_.setMask(0x7c00);
    colors.green_.setMask(0x03e0);
    colors.blue_.setMask(0x001f);
  } else if (header.bitCount == 32 && !bitFields) {
    colors.plainBytes_ = true;
  } else if (bitFields) {
    colors.plainBytes_ =
        header.bitCount == 32 && header.redMask == 0xff0000 && header.greenMask == 0xff00 && header.blueMask == 0xff;
    colors.red_.setMask(header.redMask);
    colors.green_.setMask(header.greenMask);
    colors.blue_.setMask(header.blueMask);
  }
  return colors;
}

std::int64_t PixelColors::decodeRow(const std::uint8_t* row, std::uint64_t available, std::int64_t first,
                                    std::int64_t count, std::uint32_t* out) const {
  const std::int64_t held = static_cast<std::int64_t>(available * 8 / bitCount_);
  const std::int64_t n = std::min(count, held - first);
  if (n <= 0) return 0;
  switch (bitCount_) {
    case 1:
      for (std::int64_t i = 0, x = first; i < n; ++i, ++x) out[i] = indexColors_[(row[x >> 3] >> (7 - (x & 7))) & 1];
      break;
    case 4:
      for (std::int64_t i = 0, x = first; i < n; ++i, ++x)
        out[i] = indexColors_[(x & 1 ? row[x >> 1] : row[x >> 1] >> 4) & 0x0f];
      break;
    case 8: {
      const std::uint8_t* source = row + first;
      for (std::int64_t i = 0; i < n; ++i) out[i] = indexColors_[source[i]];
      break;
    }
    case 16: {
      const std::uint8_t* source = row + first * 2;
      for (std::int64_t i = 0; i < n; ++i, source += 2) out[i] = masked(source[0] | source[1] << 8);
      break;
    }
    case 24: {
      const std::uint8_t* source = row + first * 3;
      for (std::int64_t i = 0; i < n; ++i, source += 3) out[i] = opaque(source[2], source[1], source[0]);
      break;
    }
    default: {  // 32
      const std::uint8_t* source = row + first * 4;
      if (plainBytes_) {
        for (std::int64_t i = 0; i < n; ++i, source += 4) out[i] = opaque(source[2], source[1], source[0]);
      } else {
        for (std::int64_t i = 0; i < n; ++i, source += 4)
          out[i] = masked(static_cast<std::uint32_t>(source[0] | source[1] << 8 | source[2] << 16) |
                          static_cast<std::uint32_t>(source[3]) << 24);
      }
      break;
    }
  }
  return n;
}

void paintUncompressedRows(const DibHeader& header, const ByteReader& block, const PixelColors& colors,
                           const PaintWindow& window) {
  const std::uint64_t stride = rowStride(header);
  const std::uint64_t rowBytes = block.size() - header.rowsOffset;
  for (std::int64_t y = window.top; y < window.bottom; ++y) {
    const std::uint64_t stored = static_cast<std::uint64_t>(window.storedRow(y));
    // Division first, so that a huge stride times a huge row cannot wrap.
    if (stored >= rowBytes / stride + 1) continue;
    const std::uint64_t start = stored * stride;
    if (start >= rowBytes) continue;
    const std::uint64_t available = std::min(stride, rowBytes - start);
    colors.decodeRow(block.data() + header.rowsOffset + start, available, window.left, window.right - window.left,
                     window.pixel(window.left, y));
  }
}
