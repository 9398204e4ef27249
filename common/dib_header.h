#pragma once
#include <cstddef>
#include <cstdint>

// What a bitmap block's header says, read once with every field checked
// against the block. Both the header queries and the painting read it, so
// the two always agree on where the colour table and the rows lie.

// Compression codes of the information header.
inline constexpr std::uint32_t kCompressionRgb = 0;
inline constexpr std::uint32_t kCompressionRle8 = 1;
inline constexpr std::uint32_t kCompressionRle4 = 2;
inline constexpr std::uint32_t kCompressionBitFields = 3;
inline constexpr std::uint32_t kCompressionAlphaBitFields = 6;

inline constexpr std::uint32_t kCoreHeaderSize = 12;
inline constexpr std::uint32_t kInfoHeaderSize = 40;

struct DibHeader {
  std::uint32_t headerSize = 0;  // the first field, as stored
  // The information layout (sizes 40, 52, 56, 64, 108, 124); every other
  // size is read with the core layout.
  bool information = false;
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative: rows stored top-down
  std::uint16_t bitCount = 0;
  std::uint32_t compression = kCompressionRgb;  // core headers have none
  // Bit-field masks; zero when the header carries none.
  std::uint32_t redMask = 0;
  std::uint32_t greenMask = 0;
  std::uint32_t blueMask = 0;
  std::uint16_t colorCount = 0;
  std::uint16_t colorTableSize = 0;  // colorCount times the entry size, wrapping at 16 bits
  std::size_t colorEntrySize = 3;    // 4 after an information header
  std::size_t colorTableOffset = 0;  // never past the block
  std::size_t rowsOffset = 0;        // never past the block
};

// fileOffBits is the file header's bfOffBits, counted from the start of the
// file. It places the rows when it points inside the block at or after the
// end of the header, its masks and the colour table; otherwise the rows
// follow the table directly.
DibHeader readDibHeader(const std::uint8_t* block, std::size_t size, std::uint32_t fileOffBits);

// Whether a header size is one of the information header versions.
bool isInformationHeaderSize(std::uint32_t headerSize);
