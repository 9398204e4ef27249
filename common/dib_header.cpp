#include "common/dib_header.h"

#include <algorithm>

#include "common/byte_reader.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;

std::uint16_t colorsForBitCount(std::uint16_t bitCount) {
  switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

bool hasBitFields(const DibHeader& header) {
  return header.compression == kCompressionBitFields || header.compression == kCompressionAlphaBitFields;
}

// Bytes of masks stored after a 40-byte header; later versions hold their
// masks inside the header itself.
std::size_t masksAfterHeader(const DibHeader& header) {
  if (header.headerSize != kInfoHeaderSize) return 0;
  if (header.compression == kCompressionBitFields) return 12;
  if (header.compression == kCompressionAlphaBitFields) return 16;
  return 0;
}

void readInformationFields(const ByteReader& reader, DibHeader& header) {
  header.width = reader.i32(4);
  header.height = reader.i32(8);
  header.bitCount = reader.u16(14);
  header.compression = reader.u32(16);
  const std::uint32_t colorsUsed = reader.u32(32);
  header.colorCount = colorsUsed != 0 ? static_cast<std::uint16_t>(colorsUsed) : colorsForBitCount(header.bitCount);
  header.colorEntrySize = 4;
  // The OS/2 header of 64 bytes keeps other fields where the masks would be.
  if (hasBitFields(header) && header.headerSize != 64) {
    header.redMask = reader.u32(40);
    header.greenMask = reader.u32(44);
    header.blueMask = reader.u32(48);
  }
}

void readCoreFields(const ByteReader& reader, DibHeader& header) {
  header.width = reader.u16(4);
  header.height = reader.u16(6);
  header.bitCount = reader.u16(10);
  header.colorCount = colorsForBitCount(header.bitCount);
  header.colorEntrySize = 3;
}

}  // namespace

bool isInformationHeaderSize(std::uint32_t headerSize) {
  switch (headerSize) {
    case 40: case 52: case 56: case 64: case 108: case 124: return true;
    default: return false;
  }
}

DibHeader readDibHeader(const std::uint8_t* block, std::size_t size, std::uint32_t fileOffBits) {
  const ByteReader reader(block, size);
  DibHeader header;
  header.headerSize = reader.u32(0);
  header.information = isInformationHeaderSize(header.headerSize);
  if (header.information)
    readInformationFields(reader, header);
  else
    readCoreFields(reader, header);
  header.colorTableSize = static_cast<std::uint16_t>(header.colorCount * header.colorEntrySize);

  // The table of a core header starts at 12 whatever its size field says.
  const std::uint64_t tableOffset =
      header.information ? std::uint64_t{header.headerSize} + masksAfterHeader(header) : kCoreHeaderSize;
  header.colorTableOffset = static_cast<std::size_t>(std::min<std::uint64_t>(tableOffset, size));

  const std::uint64_t tableEnd =
      std::uint64_t{header.headerSize} + masksAfterHeader(header) + header.colorTableSize;
  const std::uint64_t statedRows = fileOffBits >= kFileHeaderSize ? fileOffBits - kFileHeaderSize : 0;
  if (fileOffBits >= kFileHeaderSize && statedRows >= tableEnd && statedRows < size)
    header.rowsOffset = static_cast<std::size_t>(statedRows);
  else
    header.rowsOffset = static_cast<std::size_t>(std::min<std::uint64_t>(tableEnd, size));
  return header;
}
