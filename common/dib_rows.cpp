#include "common/dib_rows.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr std::uint32_t kOpaqueBlack = 0xff000000u;

std::uint32_t opaque(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return kOpaqueBlack | red << 16 | green << 8 | blue;
}

std::uint32_t littleEndian32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint64_t littleEndian64(const std::uint8_t* bytes) {
  return littleEndian32(bytes) | std::uint64_t{littleEndian32(bytes + 4)} << 32;
}

// Two pixels held in one 64-bit value, the first in the low half. One
// store per pair: gathering pairs in a buffer first stalls on the reload.
void storePixelPair(std::uint32_t* out, std::uint64_t pair) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &pair, sizeof pair);
  } else {
    out[0] = static_cast<std::uint32_t>(pair);
    out[1] = static_cast<std::uint32_t>(pair >> 32);
  }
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
  colors.stride_ = rowStride(header);
  colors.indexColors_.fill(kOpaqueBlack);
  // Entries wholly inside the block; the rest stay black.
  const std::size_t tableBytes = block.size() - header.colorTableOffset;
  const std::size_t usable = std::min<std::size_t>(
      {header.colorCount, colors.indexColors_.size(), (tableBytes + header.colorEntrySize - 3) / header.colorEntrySize});
  const std::uint8_t* table = block.data() + header.colorTableOffset;
  for (std::size_t i = 0; i < usable; ++i) {
    const std::uint8_t* entry = table + i * header.colorEntrySize;
    colors.indexColors_[i] = opaque(entry[2], entry[1], entry[0]);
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

void PixelColors::decodeRow(const std::uint8_t* row, std::uint64_t available, std::int64_t first, std::int64_t count,
                            std::uint32_t* out) const {
  // Only a row cut short by the block's end needs its pixels counted.
  const std::int64_t n =
      available == stride_ ? count
                           : std::min(count, static_cast<std::int64_t>(available * 8 / bitCount_) - first);
  if (n <= 0) return;
  switch (bitCount_) {
    case 1:
      for (std::int64_t i = 0, x = first; i < n; ++i, ++x) out[i] = indexColors_[(row[x >> 3] >> (7 - (x & 7))) & 1];
      break;
    case 4:
      for (std::int64_t i = 0, x = first; i < n; ++i, ++x)
        out[i] = indexColors_[(x & 1 ? row[x >> 1] : row[x >> 1] >> 4) & 0x0f];
      break;
    case 8: {
      // Four indexes per load, two pixels per store.
      const std::uint8_t* source = row + first;
      std::int64_t i = 0;
      for (; i + 4 <= n; i += 4) {
        const std::uint32_t indexes = littleEndian32(source + i);
        storePixelPair(out + i, indexColors_[indexes & 0xff] |
                                    std::uint64_t{indexColors_[(indexes >> 8) & 0xff]} << 32);
        storePixelPair(out + i + 2, indexColors_[(indexes >> 16) & 0xff] |
                                        std::uint64_t{indexColors_[indexes >> 24]} << 32);
      }
      for (; i < n; ++i) out[i] = indexColors_[source[i]];
      break;
    }
    case 16: {
      const std::uint8_t* source = row + first * 2;
      for (std::int64_t i = 0; i < n; ++i, source += 2) out[i] = masked(std::uint32_t{source[0]} | source[1] << 8u);
      break;
    }
    case 24: {
      // Eight pixels from three little-endian 64-bit words: blue, green,
      // red in that order are already 0xRRGGBB, two pixels per store.
      constexpr std::uint64_t kOpaquePair = std::uint64_t{kOpaqueBlack} << 32 | kOpaqueBlack;
      const std::uint8_t* source = row + first * 3;
      std::int64_t i = 0;
      for (; i + 8 <= n; i += 8, source += 24) {
        const std::uint64_t low = littleEndian64(source);
        const std::uint64_t middle = littleEndian64(source + 8);
        const std::uint64_t high = littleEndian64(source + 16);
        storePixelPair(out + i, kOpaquePair | (low & 0xffffff) | ((low >> 24) & 0xffffff) << 32);
        storePixelPair(out + i + 2, kOpaquePair | low >> 48 | (middle & 0xff) << 16 | ((middle >> 8) & 0xffffff) << 32);
        storePixelPair(out + i + 4,
                       kOpaquePair | ((middle >> 32) & 0xffffff) | (middle >> 56 | (high & 0xffff) << 8) << 32);
        storePixelPair(out + i + 6, kOpaquePair | ((high >> 16) & 0xffffff) | (high >> 40) << 32);
      }
      for (; i < n; ++i, source += 3) out[i] = opaque(source[2], source[1], source[0]);
      break;
    }
    default: {  // 32
      const std::uint8_t* source = row + first * 4;
      if (plainBytes_) {
        for (std::int64_t i = 0; i < n; ++i, source += 4) out[i] = kOpaqueBlack | (littleEndian32(source) & 0xffffff);
      } else {
        for (std::int64_t i = 0; i < n; ++i, source += 4) out[i] = masked(littleEndian32(source));
      }
      break;
    }
  }
}

void paintUncompressedRows(const DibHeader& header, const ByteReader& block, const PixelColors& colors,
                           const PaintWindow& window) {
  const std::uint64_t stride = rowStride(header);
  const std::uint64_t rowBytes = block.size() - header.rowsOffset;
  // Rows that begin inside the block; counted by division, so that a huge
  // stride times a huge row number cannot wrap.
  const std::uint64_t rowsBegun = rowBytes / stride + 1;
  for (std::int64_t y = window.top; y < window.bottom; ++y) {
    const std::uint64_t stored = static_cast<std::uint64_t>(window.storedRow(y));
    if (stored >= rowsBegun) continue;
    const std::uint64_t start = stored * stride;
    if (start >= rowBytes) continue;
    const std::uint64_t available = std::min(stride, rowBytes - start);
    colors.decodeRow(block.data() + header.rowsOffset + start, available, window.left, window.right - window.left,
                     window.pixel(window.left, y));
  }
}
