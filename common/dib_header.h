#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/byte_reader.h"
#include "common/bitmap_problem.h"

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

// fields holds the block's first bytes (at least its header and masks, or
// all there is); blockSize is the length of the whole block, as long as the
// file, against which the offsets are checked. fileOffBits is the file
// header's bfOffBits, counted from the start of the file. It places the rows
// when it points inside the block at or after the end of the header, its
// masks and the colour table; otherwise the rows follow the table directly.
[[nodiscard]] DibHeader ReadDibHeader(const ByteReader& fields, std::uint64_t blockSize, std::uint32_t fileOffBits);

// The most bytes of a block's start that ReadDibHeader looks at: the
// largest header and the masks after a 40-byte one.
inline constexpr std::size_t kHeaderFieldBytes = 124 + 16;

// Why the painting cannot show a picture of this header: a header layout it
// does not know, or a bit count and compression it cannot decode.
[[nodiscard]] std::optional<BitmapProblem> PaintProblem(const DibHeader& header);
[[nodiscard]] bool IsRunLength(const DibHeader& header);
// Bytes of pixels the header describes once decoded, rows padded to 4
// bytes; 0 when it describes nothing that can be painted.
[[nodiscard]] std::uint64_t DecodedPixelBytes(const DibHeader& header);
// How long a block must be to hold everything the queries and the painting
// read: the header fields, masks, colour table and the rows (for run-length
// rows the longest stream an encoder writes for the picture: two bytes a
// pixel and an end of each line and of the picture).
[[nodiscard]] std::uint64_t NeededBlockBytes(const DibHeader& header);

// Whether a header size is one of the information header versions.
[[nodiscard]] bool IsInformationHeaderSize(std::uint32_t headerSize);
