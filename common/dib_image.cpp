#include "common/dib_image.h"

#include <limits>
#include <new>

#include "common/byte_reader.h"
#include "common/dib_header.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint16_t kBitmapSignature = 0x4D42;  // "BM"
// The platform reports a file's length in 32 bits; longer files are no
// pictures it could have read.
constexpr std::uint64_t kLargestFileLength = std::numeric_limits<std::uint32_t>::max();

// The stream's length from its current position, or no value when it
// cannot seek.
std::optional<std::uint64_t> streamLength(std::istream& file) {
  const std::istream::pos_type start = file.tellg();
  if (start == std::istream::pos_type(-1) || !file.seekg(0, std::ios::end)) return std::nullopt;
  const std::istream::pos_type end = file.tellg();
  file.seekg(start);
  if (end == std::istream::pos_type(-1) || end < start || !file) return std::nullopt;
  return static_cast<std::uint64_t>(end - start);
}

}  // namespace

DibImage::DibImage(std::vector<std::uint8_t> block, std::uint32_t fileOffBits)
    : block_(std::move(block)),
      fileOffBits_(fileOffBits),
      header_(readDibHeader(block_.data(), block_.size(), fileOffBits_)),
      colors_(PixelColors::make(header_, ByteReader(block_.data(), block_.size()))) {}

std::optional<DibImage> readBitmapFile(std::istream& file) {
  const std::optional<std::uint64_t> length = streamLength(file);
  if (!length || *length < kFileHeaderSize || *length > kLargestFileLength) return std::nullopt;

  std::uint8_t fileHeader[kFileHeaderSize];
  file.read(reinterpret_cast<char*>(fileHeader), kFileHeaderSize);
  if (file.gcount() != static_cast<std::streamsize>(kFileHeaderSize)) return std::nullopt;
  const ByteReader header(fileHeader, kFileHeaderSize);
  if (header.u16(0) != kBitmapSignature) return std::nullopt;

  // The block is as long as the whole file: its last 14 bytes stay zero.
  std::vector<std::uint8_t> block;
  try {
    block.assign(static_cast<std::size_t>(*length), 0);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  const std::streamsize wanted = static_cast<std::streamsize>(*length - kFileHeaderSize);
  file.read(reinterpret_cast<char*>(block.data()), wanted);
  if (file.gcount() != wanted) return std::nullopt;
  return DibImage(std::move(block), header.u32(10));
}

std::int32_t pixelWidth(const DibImage& image) { return image.header().width; }

std::int32_t pixelHeight(const DibImage& image) { return image.header().height; }

std::uint16_t colorCount(const DibImage& image) { return image.header().colorCount; }

std::uint16_t colorTableSize(const DibImage& image) { return image.header().colorTableSize; }

std::size_t pixelData(const DibImage& image) { return image.header().rowsOffset; }

bool createPaletteFromDib(const DibImage* image, Palette& palette) {
  if (!image) return false;
  const DibHeader& header = image->header();
  if (header.colorCount == 0) return false;

  // Entries that do not lie wholly inside the block are black, as the
  // painting shows them.
  const ByteReader reader(image->data(), image->size());
  palette.version = 0x0300;
  palette.entries.assign(header.colorCount, PaletteEntry{});
  for (std::size_t i = 0; i < header.colorCount; ++i) {
    const std::uint64_t entry = header.colorTableOffset + std::uint64_t{i} * header.colorEntrySize;
    if (!reader.holds(entry, 3)) break;
    palette.entries[i] = PaletteEntry{reader.u8(entry + 2), reader.u8(entry + 1), reader.u8(entry), 0};
  }
  return true;
}
