#include "common/dib_rows.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr std::uint32_t kOpaqueBlack = 0xff000000u;

// One load where the byte order allows: the compiler does not always merge
// the byte reads of words that overlap.
std::uint32_t LittleEndian32(const std::uint8_t* bytes) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
  } else {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  }
}

std::uint64_t RowStride(const DibHeader& header) {
  return (static_cast<std::uint64_t>(header.width) * header.bitCount + 31) / 32 * 4;
}

// Row decoders: each writes `count` surface pixels from `out` on, made from
// pixels first .. first + count - 1 of one stored row, and reads no byte
// but those pixels' own, which the caller made sure lie in the block. The
// pixels of a step are all read before any is written, so that the
// compiler may store them at once although row and surface could overlap.
using RowDecoder = void (*)(const std::uint8_t* row, std::int64_t first, std::int64_t count,
                            const PixelColors& colors, std::uint32_t* out);

void DecodeOneBit(const std::uint8_t* row, std::int64_t first, std::int64_t count, const PixelColors& colors,
                  std::uint32_t* out) {
  const std::uint32_t* table = colors.indexColors();
  for (std::int64_t i = 0, x = first; i < count; ++i, ++x) out[i] = table[(row[x >> 3] >> (7 - (x & 7))) & 1];
}

void DecodeFourBits(const std::uint8_t* row, std::int64_t first, std::int64_t count, const PixelColors& colors,
                    std::uint32_t* out) {
  const std::uint32_t* table = colors.indexColors();
  // The high nibble is the left pixel.
  for (std::int64_t i = 0, x = first; i < count; ++i, ++x) out[i] = table[(row[x >> 1] >> (~x & 1) * 4) & 0x0f];
}

void DecodeEightBits(const std::uint8_t* row, std::int64_t first, std::int64_t count, const PixelColors& colors,
                     std::uint32_t* out) {
  // Four indexes in one load, two pixels in each OR of the pair tables.
  const std::uint64_t* firstOfPair = colors.firstOfPair();
  const std::uint64_t* secondOfPair = colors.secondOfPair();
  const std::uint8_t* source = row + first;
  std::int64_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const std::uint32_t indexes = LittleEndian32(source + i);
    const std::uint64_t pairs[2] = {firstOfPair[indexes & 0xff] | secondOfPair[indexes >> 8 & 0xff],
                                    firstOfPair[indexes >> 16 & 0xff] | secondOfPair[indexes >> 24]};
    std::memcpy(out + i, pairs, sizeof pairs);
  }
  const std::uint32_t* table = colors.indexColors();
  for (; i < count; ++i) out[i] = table[source[i]];
}

void DecodeSixteenBits(const std::uint8_t* row, std::int64_t first, std::int64_t count, const PixelColors& colors,
                       std::uint32_t* out) {
  const std::uint8_t* source = row + first * 2;
  for (std::int64_t i = 0; i < count; ++i, source += 2) out[i] = colors.masked(std::uint32_t{source[0]} | source[1] << 8u);
}

void DecodeTwentyFourBits(const std::uint8_t* row, std::int64_t first, std::int64_t count, const PixelColors&,
                          std::uint32_t* out) {
  // Blue, green, red read as one little-endian word are already 0xRRGGBB;
  // the word's top byte, the next pixel's blue, gives way to the opaque
  // alpha. The last pixel has no next one and is read byte by byte.
  const std::uint8_t* source = row + first * 3;
  std::int64_t i = 0;
  for (; i + 4 < count; i += 4, source += 12) {
    const std::uint32_t group[4] = {kOpaqueBlack | LittleEndian32(source), kOpaqueBlack | LittleEndian32(source + 3),
                                    kOpaqueBlack | LittleEndian32(source + 6),
                                    kOpaqueBlack | LittleEndian32(source + 9)};
    std::memcpy(out + i, group, sizeof group);
  }
  for (; i < count; ++i, source += 3)
    out[i] = kOpaqueBlack | std::uint32_t{source[2]} << 16 | std::uint32_t{source[1]} << 8 | source[0];
}

void DecodeThirtyTwoBits(const std::uint8_t* row, std::int64_t first, std::int64_t count, const PixelColors&,
                         std::uint32_t* out) {
  const std::uint8_t* source = row + first * 4;
  for (std::int64_t i = 0; i < count; ++i, source += 4) out[i] = kOpaqueBlack | LittleEndian32(source);
}

void DecodeMaskedThirtyTwoBits(const std::uint8_t* row, std::int64_t first, std::int64_t count,
                               const PixelColors& colors, std::uint32_t* out) {
  const std::uint8_t* source = row + first * 4;
  for (std::int64_t i = 0; i < count; ++i, source += 4) out[i] = colors.masked(LittleEndian32(source));
}

RowDecoder DecoderFor(const PixelColors& colors) {
  switch (colors.bitCount()) {
    case 1: return DecodeOneBit;
    case 4: return DecodeFourBits;
    case 8: return DecodeEightBits;
    case 16: return DecodeSixteenBits;
    case 24: return DecodeTwentyFourBits;
    default: return colors.plainBytes() ? DecodeThirtyTwoBits : DecodeMaskedThirtyTwoBits;
  }
}

}  // namespace

void PaintUncompressedRows(const DibHeader& header, const ByteReader& block, const PixelColors& colors,
                           const PaintWindow& window) {
  const RowDecoder decode = DecoderFor(colors);
  const std::uint64_t stride = RowStride(header);
  const std::uint64_t rowBytes = block.size() - header.rowsOffset;
  const std::uint8_t* rows = block.data() + header.rowsOffset;
  const std::int64_t first = window.left;
  const std::int64_t count = window.right - window.left;
  // Bytes from a row's start through the window's last pixel. The rows
  // holding all of them are counted by division, so that a huge stride
  // times a huge row number cannot wrap; after them at most one row begins
  // inside the block, and it is cut short.
  const std::uint64_t neededBytes = (static_cast<std::uint64_t>(window.right) * header.bitCount + 7) / 8;
  const std::uint64_t wholeRows = rowBytes < neededBytes ? 0 : (rowBytes - neededBytes) / stride + 1;
  for (std::int64_t y = window.top; y < window.bottom; ++y) {
    const std::uint64_t stored = static_cast<std::uint64_t>(window.storedRow(y));
    std::uint32_t* out = window.pixel(first, y);
    if (stored < wholeRows) {
      decode(rows + stored * stride, first, count, colors, out);
    } else if (stored == wholeRows && stored * stride < rowBytes) {
      const std::uint64_t start = stored * stride;
      const std::int64_t pixelsHeld = static_cast<std::int64_t>((rowBytes - start) * 8 / header.bitCount);
      const std::int64_t held = std::min(count, pixelsHeld - first);
      if (held > 0) decode(rows + start, first, held, colors, out);
    }
  }
}
