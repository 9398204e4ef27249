#include "common/bmp_encoding.h"

#include <unordered_map>

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::size_t kLargestTable = 256;

void PutHalf(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutWord(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t RowBytes(int width, int bitCount) {
  return (static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bitCount) + 31) / 32 * 4;
}

// The picture's colours in the order they first appear, and each colour's
// index; none when there are more than a table holds.
struct ColourTable {
  std::vector<std::uint32_t> colours;
  std::unordered_map<std::uint32_t, std::uint8_t> indexes;
};

std::optional<ColourTable> TableOf(const RgbPicture& picture) {
  ColourTable table;
  for (const std::uint32_t pixel : picture.pixels) {
    const std::uint32_t colour = pixel & 0xffffffu;
    if (table.indexes.contains(colour)) continue;
    if (table.colours.size() == kLargestTable) return std::nullopt;
    table.indexes.emplace(colour, static_cast<std::uint8_t>(table.colours.size()));
    table.colours.push_back(colour);
  }
  return table;
}

void PutHeaders(std::vector<std::uint8_t>& bytes, const RgbPicture& picture, int bitCount, std::uint32_t tableEntries) {
  const std::uint32_t pixelsAt = kFileHeaderSize + kInfoHeaderSize + tableEntries * 4;
  const std::uint32_t imageSize = RowBytes(picture.width, bitCount) * static_cast<std::uint32_t>(picture.height);
  bytes.push_back('B');
  bytes.push_back('M');
  PutWord(bytes, pixelsAt + imageSize);
  PutWord(bytes, 0);  // reserved
  PutWord(bytes, pixelsAt);
  PutWord(bytes, kInfoHeaderSize);
  PutWord(bytes, static_cast<std::uint32_t>(picture.width));
  PutWord(bytes, static_cast<std::uint32_t>(picture.height));  // positive: rows from the bottom up
  PutHalf(bytes, 1);                                           // planes
  PutHalf(bytes, static_cast<std::uint16_t>(bitCount));
  PutWord(bytes, 0);  // uncompressed
  PutWord(bytes, imageSize);
  PutWord(bytes, 2835);  // 72 dots per inch, as drawing programs store it
  PutWord(bytes, 2835);
  PutWord(bytes, tableEntries);
  PutWord(bytes, 0);  // every colour counts
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodeBmp(const RgbPicture& picture) {
  if (picture.width <= 0 || picture.height <= 0 || picture.width > kLargestEncodedSide ||
      picture.height > kLargestEncodedSide ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
    return std::nullopt;
  const std::optional<ColourTable> table = TableOf(picture);
  const int bitCount = table ? 8 : 24;
  const std::uint32_t rowBytes = RowBytes(picture.width, bitCount);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kFileHeaderSize + kInfoHeaderSize + kLargestTable * 4 +
                static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(picture.height));
  PutHeaders(bytes, picture, bitCount, table ? static_cast<std::uint32_t>(table->colours.size()) : 0);
  if (table) {
    for (const std::uint32_t colour : table->colours) PutWord(bytes, colour);  // blue, green, red, 0
  }
  for (int y = picture.height - 1; y >= 0; --y) {
    const std::size_t rowStart = bytes.size();
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t colour = picture.at(x, y) & 0xffffffu;
      if (table) {
        bytes.push_back(table->indexes.at(colour));
      } else {
        bytes.push_back(static_cast<std::uint8_t>(colour));
        bytes.push_back(static_cast<std::uint8_t>(colour >> 8));
        bytes.push_back(static_cast<std::uint8_t>(colour >> 16));
      }
    }
    bytes.resize(rowStart + rowBytes, 0);
  }
  return bytes;
}
