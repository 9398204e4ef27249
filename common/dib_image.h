#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "base/palette.h"
#include "common/bitmap_problem.h"
#include "common/byte_source.h"
#include "common/dib_header.h"
#include "common/dib_rle.h"
#include "common/expected.h"
#include "common/pixel_colors.h"

// A bitmap file without its 14-byte file header, in one owned block: the
// header at offset 0, the colour table after it, then the pixel rows. The
// block is as long as the file, or shorter where the file holds more than
// its header needs; bytes past the end of the file are zero (the last 14
// of a block as long as the file).
class DibImage {
 public:
  // block holds size bytes; header was read from its start.
  DibImage(std::unique_ptr<std::uint8_t[]> block, std::size_t size, const DibHeader& header,
           std::uint32_t fileOffBits);
  const std::uint8_t* data() const { return block_.get(); }
  std::size_t size() const { return size_; }
  std::span<const std::uint8_t> bytes() const { return {block_.get(), size_}; }
  // bfOffBits of the file header: where the file says its pixel rows begin,
  // counted from the start of the file.
  std::uint32_t fileOffBits() const { return fileOffBits_; }
  // The header, read once when the picture was made, and the surface
  // colours of its pixels, made with it; no colours when its pixels cannot
  // be painted. Paints and header queries read these, not the block.
  const DibHeader& header() const { return header_; }
  const PixelColors* colors() const { return colors_ ? &*colors_ : nullptr; }
  // Where the stored rows of a run-length picture begin; empty otherwise.
  const RunLengthIndex& runLengthIndex() const { return runLengthIndex_; }

 private:
  std::unique_ptr<std::uint8_t[]> block_;
  std::size_t size_;
  std::uint32_t fileOffBits_;
  DibHeader header_;
  std::optional<PixelColors> colors_;
  RunLengthIndex runLengthIndex_;
};

// What the file header and the bitmap header of a file say, read without
// its pixels: enough to know that the file is a picture and how large its
// block will be.
struct BitmapLayout {
  std::uint64_t fileLength = 0;
  std::uint32_t fileOffBits = 0;
  DibHeader header;
  std::size_t blockSize = 0;
};

// Checks a file's length, its "BM" and its header, reading only those. A
// reason when it is shorter than 14 bytes, does not begin with "BM", is
// longer than 4 GB, asks for more than kLargestPixelBytes of pixels, or
// the read fails.
[[nodiscard]] Expected<BitmapLayout, BitmapProblem> ReadBitmapLayout(const ByteSource& file);
// Reads the block of a file whose layout was read: only the bytes it
// needs, into memory that is not filled first. A reason when the file now
// ends early, a read fails or no memory can be had.
[[nodiscard]] Expected<DibImage, BitmapProblem> ReadBitmapBlock(const ByteSource& file, const BitmapLayout& layout);
// Both in turn.
[[nodiscard]] Expected<DibImage, BitmapProblem> readBitmapFile(const ByteSource& file);

// Header queries; never read outside the block.
[[nodiscard]] std::int32_t pixelWidth(const DibImage& image);
[[nodiscard]] std::int32_t pixelHeight(const DibImage& image);
[[nodiscard]] std::uint16_t colorCount(const DibImage& image);
[[nodiscard]] std::uint16_t colorTableSize(const DibImage& image);
// Block offset where the pixel rows begin.
[[nodiscard]] std::size_t pixelData(const DibImage& image);

// Fills palette from the image's colour table; false when there is no image
// or it has no colour table.
[[nodiscard]] bool createPaletteFromDib(const DibImage* image, Palette& palette);
