#pragma once
// Builds BMP files in memory for tests and fixtures.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct BmpSpec {
  int width = 0;
  int height = 0;            // positive: rows stored bottom-up
  int bitCount = 24;         // 1, 4, 8, 16, 24 or 32
  std::uint32_t headerSize = 40;  // 12 (core), 40, 52, 56, 64, 108, 124
  // Colour table as 0xRRGGBB, for 1, 4 and 8 bits.
  std::vector<std::uint32_t> colorTable{};
  // Pixel (x, y) counted from the top left: a 0xRRGGBB colour for 16, 24
  // and 32 bits, a table index otherwise.
  std::function<std::uint32_t(int x, int y)> pixel{};

  // 0 uncompressed, 1 run-length 8 bits, 2 run-length 4 bits (both encoded
  // from `pixel`), 3 bit fields, 6 bit fields with alpha.
  std::uint32_t compression = 0;
  // Red, green, blue (and alpha) masks for 16 and 32 bits; empty: 5-5-5
  // for 16 bits, bytes for 32. Written after a 40-byte header when the
  // compression says bit fields, inside longer headers otherwise.
  std::vector<std::uint32_t> masks{};
  std::optional<std::uint32_t> colorsUsed{};  // biClrUsed; default: the table's length
  std::uint32_t gapAfterTable = 0;            // zero bytes between table and rows
  std::optional<std::uint32_t> offBits{};     // bfOffBits; default: where the rows are
  // Stored instead of the rows made from `pixel` (hand-made streams).
  std::optional<std::vector<std::uint8_t>> rowBytes{};
};

// The whole file: file header, information header, colour table, rows.
std::vector<std::uint8_t> MakeBmp(const BmpSpec& bmp);

// The rows of a picture of table indexes, run-length encoded bottom-up with
// an end of line after each row and an end of picture after the last.
std::vector<std::uint8_t> EncodeRunLength(int width, int height, int bitCount,
                                          const std::function<std::uint32_t(int x, int y)>& index);

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
