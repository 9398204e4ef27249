#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "common/byte_reader.h"
#include "common/dib_header.h"
#include "common/paint_window.h"

// Surface colours (0xffRRGGBB) of the stored pixels of one picture: its
// colour table for indexed pixels, its channel masks for 16 and 32 bits.
class PixelColors {
 public:
  // No value for a bit count and compression that cannot be painted.
  static std::optional<PixelColors> make(const DibHeader& header, const ByteReader& block);

  // Indexes past the colour table give black.
  std::uint32_t indexed(std::uint32_t index) const { return indexColors_[index & 0xff]; }
  // Decodes pixels first .. first + count - 1 (inside the picture's width)
  // of a row whose bytes in the block run for `available` bytes. Pixels
  // whose bytes lie past that are not written.
  void decodeRow(const std::uint8_t* row, std::uint64_t available, std::int64_t first, std::int64_t count,
                         std::uint32_t* out) const;

 private:
  // One colour channel of a masked pixel, scaled to 8 bits.
  struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;                           // width of mask >> shift
    std::array<std::uint8_t, 256> small{};  // scaled values of channels up to 8 bits
    void setMask(std::uint32_t channelMask);
    std::uint32_t scaled(std::uint32_t pixel) const;
  };

  std::uint32_t masked(std::uint32_t pixel) const;

  std::uint16_t bitCount_ = 0;
  std::uint64_t stride_ = 0;  // bytes of a whole stored row
  bool plainBytes_ = false;  // 32 bits laid out as blue, green, red, unused
  std::array<std::uint32_t, 256> indexColors_{};
  Channel red_;
  Channel green_;
  Channel blue_;
};

// Uncompressed rows, bottom-up or top-down, each padded to 4 bytes.
void paintUncompressedRows(const DibHeader& header, const ByteReader& block, const PixelColors& colors,
                           const PaintWindow& window);
