#include "common/pixel_colors.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::uint32_t kOpaqueBlack = 0xff000000u;

std::uint32_t Opaque(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return kOpaqueBlack | red << 16 | green << 8 | blue;
}

}  // namespace

// Channels of fewer than 8 bits repeat their bits downwards, so that the
// largest value becomes 255; wider channels keep their top 8 bits.
void PixelColors::Channel::SetMask(std::uint32_t channelMask) {
  mask = channelMask;
  shift = channelMask == 0 ? 0 : std::countr_zero(channelMask);
  bits = std::bit_width(channelMask >> shift);
  if (bits == 0 || bits > 8) return;
  for (std::uint32_t value = 0; value < (1u << bits); ++value) {
    std::uint32_t repeated = 0;
    for (int position = 8 - bits; position > -bits; position -= bits)
      repeated |= position >= 0 ? value << position : value >> -position;
    small[value] = static_cast<std::uint8_t>(repeated);
  }
}

std::uint32_t PixelColors::Channel::scaled(std::uint32_t pixel) const {
  const std::uint32_t value = (pixel & mask) >> shift;
  return bits <= 8 ? small[value] : value >> (bits - 8);
}

std::uint32_t PixelColors::masked(std::uint32_t pixel) const {
  return Opaque(red_.scaled(pixel), green_.scaled(pixel), blue_.scaled(pixel));
}

std::optional<PixelColors> PixelColors::Make(const DibHeader& header, const ByteReader& block) {
  if (PaintProblem(header)) return std::nullopt;
  PixelColors colors;
  colors.bitCount_ = header.bitCount;
  colors.indexColors_.fill(kOpaqueBlack);
  // Entries wholly inside the block; the rest stay black.
  const std::size_t tableBytes = block.size() - header.colorTableOffset;
  const std::size_t usable = std::min<std::size_t>(
      {header.colorCount, colors.indexColors_.size(), (tableBytes + header.colorEntrySize - 3) / header.colorEntrySize});
  const std::uint8_t* table = block.data() + header.colorTableOffset;
  for (std::size_t i = 0; i < usable; ++i) {
    const std::uint8_t* entry = table + i * header.colorEntrySize;
    colors.indexColors_[i] = Opaque(entry[2], entry[1], entry[0]);
  }
  // A 64-bit store puts its low half first on a little-endian machine.
  constexpr int kFirstShift = std::endian::native == std::endian::little ? 0 : 32;
  for (std::size_t i = 0; i < colors.indexColors_.size(); ++i) {
    colors.firstOfPair_[i] = std::uint64_t{colors.indexColors_[i]} << kFirstShift;
    colors.secondOfPair_[i] = std::uint64_t{colors.indexColors_[i]} << (32 - kFirstShift);
  }

  const bool bitFields = header.compression == kCompressionBitFields || header.compression == kCompressionAlphaBitFields;
  if (header.bitCount == 16 && !bitFields) {
    colors.red_.SetMask(0x7c00);
    colors.green_.SetMask(0x03e0);
    colors.blue_.SetMask(0x001f);
  } else if (header.bitCount == 32 && !bitFields) {
    colors.plainBytes_ = true;
  } else if (bitFields) {
    colors.plainBytes_ =
        header.bitCount == 32 && header.redMask == 0xff0000 && header.greenMask == 0xff00 && header.blueMask == 0xff;
    colors.red_.SetMask(header.redMask);
    colors.green_.SetMask(header.greenMask);
    colors.blue_.SetMask(header.blueMask);
  }
  return colors;
}
