#include "common/dib_image.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "base/byte_reader.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint16_t kBitmapSignature = 0x4D42;  // "BM"
// The platform reports a file's length in 32 bits; longer files are no
// pictures it could have read.
constexpr std::uint64_t kLargestFileLength = std::numeric_limits<std::uint32_t>::max();

// Exactly target.size() bytes from offset, or why not.
std::optional<BitmapProblem> ReadExactly(const ByteSource& file, std::span<std::uint8_t> target,
                                         std::uint64_t offset) {
  const std::optional<std::size_t> read = file.ReadUpTo(target, offset);
  if (!read) return BitmapProblem::ReadFault;
  if (*read != target.size()) return BitmapProblem::ShortRead;
  return std::nullopt;
}

}  // namespace

DibImage::DibImage(std::unique_ptr<std::uint8_t[]> block, std::size_t size, const DibHeader& header,
                   std::uint32_t fileOffBits)
    : block_(std::move(block)),
      size_(size),
      fileOffBits_(fileOffBits),
      header_(header),
      colors_(PixelColors::Make(header_, ByteReader({block_.get(), size_}))) {
  // Only pictures that can be painted are walked.
  if (colors_ && IsRunLength(header_) && header_.height > 0)
    runLengthIndex_ = IndexRunLengthRows(header_, ByteReader({block_.get(), size_}));
}

Expected<BitmapLayout, BitmapProblem> ReadBitmapLayout(const ByteSource& file) {
  BitmapLayout layout;
  layout.fileLength = file.size();
  if (layout.fileLength < kFileHeaderSize) return Unexpected<BitmapProblem>{BitmapProblem::TooShort};

  std::uint8_t fileHeader[kFileHeaderSize];
  if (const std::optional<BitmapProblem> problem = ReadExactly(file, fileHeader, 0))
    return Unexpected<BitmapProblem>{*problem == BitmapProblem::ShortRead ? BitmapProblem::TooShort : *problem};
  const ByteReader fileFields(fileHeader);
  if (fileFields.u16(0) != kBitmapSignature) return Unexpected<BitmapProblem>{BitmapProblem::NotBitmap};
  if (layout.fileLength > kLargestFileLength) return Unexpected<BitmapProblem>{BitmapProblem::FileTooLong};
  layout.fileOffBits = fileFields.u32(10);

  // The fields the header queries read; a file that ends inside them reads
  // as zeros there, as the block's zero tail would.
  std::uint8_t fields[kHeaderFieldBytes] = {};
  const std::size_t fieldBytes = static_cast<std::size_t>(
      std::min<std::uint64_t>(kHeaderFieldBytes, layout.fileLength - kFileHeaderSize));
  if (const std::optional<BitmapProblem> problem =
          ReadExactly(file, std::span<std::uint8_t>(fields, fieldBytes), kFileHeaderSize))
    return Unexpected<BitmapProblem>{*problem};
  // The offsets are checked against a block as long as the file, which is
  // what the header may address; the block itself is cut to what it needs.
  layout.header = ReadDibHeader(ByteReader({fields, fieldBytes}), layout.fileLength, layout.fileOffBits);
  if (DecodedPixelBytes(layout.header) > kLargestPixelBytes)
    return Unexpected<BitmapProblem>{BitmapProblem::TooManyPixels};
  layout.blockSize = static_cast<std::size_t>(std::min(layout.fileLength, NeededBlockBytes(layout.header)));
  return layout;
}

Expected<DibImage, BitmapProblem> ReadBitmapBlock(const ByteSource& file, const BitmapLayout& layout) {
  if (file.size() != layout.fileLength) return Unexpected<BitmapProblem>{BitmapProblem::ShortRead};
  // Filled by the read, not zeroed first: only the part past the file's
  // end is zeroed.
  std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[std::max<std::size_t>(layout.blockSize, 1)]);
  if (!block) return Unexpected<BitmapProblem>{BitmapProblem::OutOfMemory};
  const std::size_t fromFile =
      static_cast<std::size_t>(std::min<std::uint64_t>(layout.blockSize, layout.fileLength - kFileHeaderSize));
  if (const std::optional<BitmapProblem> problem =
          ReadExactly(file, std::span<std::uint8_t>(block.get(), fromFile), kFileHeaderSize))
    return Unexpected<BitmapProblem>{*problem};
  std::memset(block.get() + fromFile, 0, layout.blockSize - fromFile);
  try {
    return DibImage(std::move(block), layout.blockSize, layout.header, layout.fileOffBits);
  } catch (const std::bad_alloc&) {
    return Unexpected<BitmapProblem>{BitmapProblem::OutOfMemory};
  }
}

Expected<DibImage, BitmapProblem> readBitmapFile(const ByteSource& file) {
  const Expected<BitmapLayout, BitmapProblem> layout = ReadBitmapLayout(file);
  if (!layout) return Unexpected<BitmapProblem>{layout.error()};
  return ReadBitmapBlock(file, *layout);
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
  const ByteReader reader(image->bytes());
  palette.version = 0x0300;
  palette.entries.assign(header.colorCount, PaletteEntry{});
  for (std::size_t i = 0; i < header.colorCount; ++i) {
    const std::uint64_t entry = header.colorTableOffset + std::uint64_t{i} * header.colorEntrySize;
    if (!reader.holds(entry, 3)) break;
    palette.entries[i] = PaletteEntry{reader.u8(entry + 2), reader.u8(entry + 1), reader.u8(entry), 0};
  }
  return true;
}
