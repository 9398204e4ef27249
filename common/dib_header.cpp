#include "common/dib_header.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr std::size_t kFileHeaderSize = 14;

std::uint16_t ColorsForBitCount(std::uint16_t bitCount) {
  switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

constexpr std::uint64_t kMostBytes = std::numeric_limits<std::uint64_t>::max();

// Products and sums of header fields, held at the largest value rather
// than wrapping.
std::uint64_t TimesHeld(std::uint64_t a, std::uint64_t b) { return b != 0 && a > kMostBytes / b ? kMostBytes : a * b; }
std::uint64_t PlusHeld(std::uint64_t a, std::uint64_t b) { return a > kMostBytes - b ? kMostBytes : a + b; }

bool HasBitFields(const DibHeader& header) {
  return header.compression == kCompressionBitFields || header.compression == kCompressionAlphaBitFields;
}

// Bytes of masks stored after a 40-byte header; later versions hold their
// masks inside the header itself.
std::size_t MasksAfterHeader(const DibHeader& header) {
  if (header.headerSize != kInfoHeaderSize) return 0;
  if (header.compression == kCompressionBitFields) return 12;
  if (header.compression == kCompressionAlphaBitFields) return 16;
  return 0;
}

void ReadInformationFields(const ByteReader& reader, DibHeader& header) {
  header.width = reader.i32(4);
  header.height = reader.i32(8);
  header.bitCount = reader.u16(14);
  header.compression = reader.u32(16);
  const std::uint32_t colorsUsed = reader.u32(32);
  header.colorCount = colorsUsed != 0 ? static_cast<std::uint16_t>(colorsUsed) : ColorsForBitCount(header.bitCount);
  header.colorEntrySize = 4;
  // The OS/2 header of 64 bytes keeps other fields where the masks would be.
  if (HasBitFields(header) && header.headerSize != 64) {
    header.redMask = reader.u32(40);
    header.greenMask = reader.u32(44);
    header.blueMask = reader.u32(48);
  }
}

void ReadCoreFields(const ByteReader& reader, DibHeader& header) {
  header.width = reader.u16(4);
  header.height = reader.u16(6);
  header.bitCount = reader.u16(10);
  header.colorCount = ColorsForBitCount(header.bitCount);
  header.colorEntrySize = 3;
}

}  // namespace

bool IsInformationHeaderSize(std::uint32_t headerSize) {
  switch (headerSize) {
    case 40: case 52: case 56: case 64: case 108: case 124: return true;
    default: return false;
  }
}

DibHeader ReadDibHeader(const ByteReader& reader, std::uint64_t size, std::uint32_t fileOffBits) {
  DibHeader header;
  header.headerSize = reader.u32(0);
  header.information = IsInformationHeaderSize(header.headerSize);
  if (header.information)
    ReadInformationFields(reader, header);
  else
    ReadCoreFields(reader, header);
  header.colorTableSize = static_cast<std::uint16_t>(header.colorCount * header.colorEntrySize);

  // The table of a core header starts at 12 whatever its size field says.
  const std::uint64_t tableOffset =
      header.information ? std::uint64_t{header.headerSize} + MasksAfterHeader(header) : kCoreHeaderSize;
  header.colorTableOffset = static_cast<std::size_t>(std::min(tableOffset, size));

  const std::uint64_t tableEnd =
      std::uint64_t{header.headerSize} + MasksAfterHeader(header) + header.colorTableSize;
  const std::uint64_t statedRows = fileOffBits >= kFileHeaderSize ? fileOffBits - kFileHeaderSize : 0;
  if (fileOffBits >= kFileHeaderSize && statedRows >= tableEnd && statedRows < size)
    header.rowsOffset = static_cast<std::size_t>(statedRows);
  else
    header.rowsOffset = static_cast<std::size_t>(std::min(tableEnd, size));
  return header;
}

bool IsRunLength(const DibHeader& header) {
  return header.compression == kCompressionRle8 || header.compression == kCompressionRle4;
}

std::optional<BitmapProblem> PaintProblem(const DibHeader& header) {
  if (!header.information && header.headerSize != kCoreHeaderSize) return BitmapProblem::UnknownHeaderSize;
  bool paintable = false;
  switch (header.compression) {
    case kCompressionRgb:
      paintable = header.bitCount == 1 || header.bitCount == 4 || header.bitCount == 8 || header.bitCount == 16 ||
                  header.bitCount == 24 || header.bitCount == 32;
      break;
    case kCompressionRle8: paintable = header.bitCount == 8; break;
    case kCompressionRle4: paintable = header.bitCount == 4; break;
    case kCompressionBitFields:
    case kCompressionAlphaBitFields:
      // A 64-byte header means an OS/2 picture, whose code 3 is Huffman coding.
      paintable = header.headerSize != 64 && (header.bitCount == 16 || header.bitCount == 32);
      break;
    default: break;
  }
  if (!paintable) return BitmapProblem::UnsupportedFormat;
  return std::nullopt;
}

std::uint64_t DecodedPixelBytes(const DibHeader& header) {
  if (PaintProblem(header) || header.width <= 0 || header.height == 0) return 0;
  const std::uint64_t stride = (static_cast<std::uint64_t>(header.width) * header.bitCount + 31) / 32 * 4;
  return TimesHeld(stride, static_cast<std::uint64_t>(std::abs(std::int64_t{header.height})));
}

std::uint64_t NeededBlockBytes(const DibHeader& header) {
  const std::uint64_t headerEnd = PlusHeld(header.headerSize, MasksAfterHeader(header));
  const std::uint64_t tableEnd = PlusHeld(header.colorTableOffset, header.colorTableSize);
  std::uint64_t rowsEnd = header.rowsOffset;
  if (DecodedPixelBytes(header) != 0) {
    const std::uint64_t rows = static_cast<std::uint64_t>(std::abs(std::int64_t{header.height}));
    const std::uint64_t rowBytes = IsRunLength(header)
                                       ? PlusHeld(TimesHeld(rows, 2 * static_cast<std::uint64_t>(header.width) + 2), 2)
                                       : DecodedPixelBytes(header);
    rowsEnd = PlusHeld(header.rowsOffset, rowBytes);
  }
  return std::max({std::uint64_t{kHeaderFieldBytes}, headerEnd, tableEnd, rowsEnd});
}
