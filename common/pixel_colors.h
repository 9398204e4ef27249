#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "base/byte_reader.h"
#include "common/dib_header.h"

// Surface colours (0xffRRGGBB) of the stored pixels of one picture: its
// colour table for indexed pixels, its channel masks for 16 and 32 bits.
// Made once per picture, so that a paint builds no table.
class PixelColors {
 public:
  // No value for a bit count and compression that cannot be painted.
  [[nodiscard]] static std::optional<PixelColors> Make(const DibHeader& header, const ByteReader& block);

  std::uint16_t bitCount() const { return bitCount_; }
  // 32 bits laid out as blue, green, red, unused: no masks needed.
  bool plainBytes() const { return plainBytes_; }
  // One colour per index byte; indexes past the colour table give black.
  const std::uint32_t* indexColors() const { return indexColors_.data(); }
  std::uint32_t indexed(std::uint32_t index) const { return indexColors_[index & 0xff]; }
  // The same colours placed in a 64-bit word as the first or the second of
  // two pixels stored side by side, so that two pixels are one OR: eight
  // bits a pixel decode two at a time.
  const std::uint64_t* firstOfPair() const { return firstOfPair_.data(); }
  const std::uint64_t* secondOfPair() const { return secondOfPair_.data(); }
  // A 16- or 32-bit pixel through the channel masks.
  std::uint32_t masked(std::uint32_t pixel) const;

 private:
  // One colour channel of a masked pixel, scaled to 8 bits.
  struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;                           // width of mask >> shift
    std::array<std::uint8_t, 256> small{};  // scaled values of channels up to 8 bits
    void SetMask(std::uint32_t channelMask);
    std::uint32_t scaled(std::uint32_t pixel) const;
  };

  std::uint16_t bitCount_ = 0;
  bool plainBytes_ = false;
  std::array<std::uint32_t, 256> indexColors_{};
  std::array<std::uint64_t, 256> firstOfPair_{};
  std::array<std::uint64_t, 256> secondOfPair_{};
  Channel red_;
  Channel green_;
  Channel blue_;
};
