#pragma once
// Builds BMP files in memory for tests and fixtures.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct BmpSpec {
  int width = 0;
  int height = 0;            // positive: rows stored bottom-up
  int bitCount = 24;         // 1, 4, 8, 16, 24 or 32
  std::uint32_t headerSize = 40;  // 12 (core), 40, 52, 56, 64, 108, 124
  // Colour table as 0xRRGGBB, for 1, 4 and 8 bits.
  std::vector<std::uint32_t> colorTable;
  // Pixel (x, y) counted from the top left: a 0xRRGGBB colour for 16, 24
  // and 32 bits, a table index otherwise.
  std::function<std::uint32_t(int x, int y)> pixel;
};

// The whole file: file header, information header, colour table, rows.
std::vector<std::uint8_t> MakeBmp(const BmpSpec& spec);

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
