#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <vector>

#include "common/dib_header.h"
#include "common/pixel_colors.h"
#include "platform/palette.h"

// A bitmap file without its 14-byte file header, in one owned, zero-filled
// block as long as the whole file: the header at offset 0, the colour table
// after it, then the pixel rows; the last 14 bytes stay zero.
class DibImage {
 public:
  DibImage(std::vector<std::uint8_t> block, std::uint32_t fileOffBits);
  const std::uint8_t* data() const { return block_.data(); }
  std::size_t size() const { return block_.size(); }
  // bfOffBits of the file header: where the file says its pixel rows begin,
  // counted from the start of the file.
  std::uint32_t fileOffBits() const { return fileOffBits_; }
  // The header, read once when the picture was made, and the surface
  // colours of its pixels, made with it; no colours when its pixels cannot
  // be painted. Paints and header queries read these, not the block.
  const DibHeader& header() const { return header_; }
  const PixelColors* colors() const { return colors_ ? &*colors_ : nullptr; }

 private:
  std::vector<std::uint8_t> block_;
  std::uint32_t fileOffBits_;
  DibHeader header_;
  std::optional<PixelColors> colors_;
};

// Reads a whole bitmap file from a stream opened in binary mode. No value
// when it is shorter than 14 bytes, does not begin with "BM", reads short or
// no memory can be had. Stream failures other than a short read surface as
// the stream's exceptions when the caller enabled them.
std::optional<DibImage> readBitmapFile(std::istream& file);

// Header queries; never read outside the block.
std::int32_t pixelWidth(const DibImage& image);
std::int32_t pixelHeight(const DibImage& image);
std::uint16_t colorCount(const DibImage& image);
std::uint16_t colorTableSize(const DibImage& image);
// Block offset where the pixel rows begin.
std::size_t pixelData(const DibImage& image);

// Fills palette from the image's colour table; false when there is no image
// or it has no colour table.
bool createPaletteFromDib(const DibImage* image, Palette& palette);
