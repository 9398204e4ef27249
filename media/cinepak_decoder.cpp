#include "media/cinepak_decoder.h"

#include <algorithm>

namespace {

constexpr std::size_t kFrameHeaderSize = 10;
constexpr std::size_t kStripHeaderSize = 12;
constexpr std::size_t kChunkHeaderSize = 4;
// No encoder writes more strips than the picture has block rows; the
// format's own limit is far above anything seen.
constexpr int kStripLimit = 32;

std::uint32_t Big24(std::span<const std::uint8_t> data) {
  return (std::uint32_t{data[0]} << 16) | (std::uint32_t{data[1]} << 8) | data[2];
}
std::uint32_t Big16(std::span<const std::uint8_t> data) { return (std::uint32_t{data[0]} << 8) | data[1]; }
std::uint32_t Big32(std::span<const std::uint8_t> data) { return (Big16(data) << 16) | Big16(data.subspan(2)); }

int Clamp(int value) { return std::clamp(value, 0, 255); }

// Reads the 32 flags a chunk stores before every 32 blocks or cells, one
// bit at a time from the top.
class FlagReader {
 public:
  // The next flag; false at the end of the data.
  bool Next(std::span<const std::uint8_t>& data, bool& flag) {
    mask_ >>= 1;
    if (mask_ == 0) {
      if (data.size() < 4) return false;
      flags_ = Big32(data);
      data = data.subspan(4);
      mask_ = 0x80000000u;
    }
    flag = (flags_ & mask_) != 0;
    return true;
  }

 private:
  std::uint32_t flags_ = 0;
  std::uint32_t mask_ = 0;
};

}  // namespace

CinepakDecoder::CinepakDecoder(int width, int height) {
  if (!IsDecodableFrameSize(width, height)) return;
  picture_.Resize(width, height);
  padded_.Resize((width + 3) / 4 * 4, (height + 3) / 4 * 4);
}

// A codebook chunk: 4 luma values (and, in colour chunks, two signed chroma
// values) per cell; chunks with bit 0 set update only the cells flagged.
void CinepakDecoder::ReadCodebook(std::array<Cell, 256>& codebook, std::uint8_t chunkId,
                                  std::span<const std::uint8_t> data) {
  const bool partial = (chunkId & 0x01) != 0;
  const std::size_t cellSize = (chunkId & 0x04) ? 4 : 6;  // grey cells have no chroma
  FlagReader flags;
  for (Cell& cell : codebook) {
    bool update = true;
    if (partial && !flags.Next(data, update)) return;
    if (!update) continue;
    if (data.size() < cellSize) return;
    const int u = cellSize == 6 ? static_cast<std::int8_t>(data[4]) : 0;
    const int v = cellSize == 6 ? static_cast<std::int8_t>(data[5]) : 0;
    for (std::size_t corner = 0; corner < 4; ++corner) {
      const int luma = data[corner];
      cell[corner] = PackRgb(Clamp(luma + v * 2), Clamp(luma - u / 2 - v), Clamp(luma + u * 2));
    }
    data = data.subspan(cellSize);
  }
}

void CinepakDecoder::PaintBlock(int x, int y, const Cell& topLeft, const Cell& topRight, const Cell& bottomLeft,
                                const Cell& bottomRight) {
  const Cell* cells[2][2] = {{&topLeft, &topRight}, {&bottomLeft, &bottomRight}};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      const Cell& cell = *cells[row / 2][column / 2];
      padded_.at(x + column, y + row) = cell[static_cast<std::size_t>((row % 2) * 2 + column % 2)];
    }
  }
}

// A vector chunk paints the strip's blocks left to right, top down. Bit 0
// of its id: a flag per block says whether it changes; bit 1: every block
// is V1, else a flag per block chooses V1 or V4.
DecodeResult CinepakDecoder::ReadVectors(const Strip& strip, std::uint8_t chunkId, int top, int bottom,
                                         std::span<const std::uint8_t> data) {
  const bool withSkips = (chunkId & 0x01) != 0;
  const bool onlyV1 = (chunkId & 0x02) != 0;
  FlagReader flags;
  for (int y = top; y < bottom && y + 4 <= padded_.height; y += 4) {
    for (int x = 0; x < padded_.width; x += 4) {
      bool changes = true;
      if (withSkips && !flags.Next(data, changes)) return DecodeProblem::DataEnds;
      if (!changes) continue;
      bool fourCells = false;
      if (!onlyV1 && !flags.Next(data, fourCells)) return DecodeProblem::DataEnds;
      if (!fourCells) {
        if (data.empty()) return DecodeProblem::DataEnds;
        const Cell& cell = strip.v1[data[0]];
        data = data.subspan(1);
        const Cell topLeft{cell[0], cell[0], cell[0], cell[0]}, topRight{cell[1], cell[1], cell[1], cell[1]},
            bottomLeft{cell[2], cell[2], cell[2], cell[2]}, bottomRight{cell[3], cell[3], cell[3], cell[3]};
        PaintBlock(x, y, topLeft, topRight, bottomLeft, bottomRight);
      } else {
        if (data.size() < 4) return DecodeProblem::DataEnds;
        PaintBlock(x, y, strip.v4[data[0]], strip.v4[data[1]], strip.v4[data[2]], strip.v4[data[3]]);
        data = data.subspan(4);
      }
    }
  }
  return {};
}

DecodeResult CinepakDecoder::DecodeStrip(Strip& strip, int top, int bottom, std::span<const std::uint8_t> data) {
  while (data.size() >= kChunkHeaderSize) {
    const std::uint8_t chunkId = data[0];
    const std::uint32_t chunkSize = Big24(data.subspan(1));
    if (chunkSize < kChunkHeaderSize) return DecodeProblem::SizeBelowHeader;
    const std::size_t bodySize = std::min<std::size_t>(chunkSize - kChunkHeaderSize, data.size() - kChunkHeaderSize);
    const std::span<const std::uint8_t> body = data.subspan(kChunkHeaderSize, bodySize);
    switch (chunkId) {
      case 0x20: case 0x21: case 0x24: case 0x25:
        ReadCodebook(strip.v4, chunkId, body);
        break;
      case 0x22: case 0x23: case 0x26: case 0x27:
        ReadCodebook(strip.v1, chunkId, body);
        break;
      case 0x30: case 0x31: case 0x32:
        return ReadVectors(strip, chunkId, top, bottom, body);
      default:
        break;  // chunks of no known kind are passed over
    }
    data = data.subspan(kChunkHeaderSize + bodySize);
  }
  return {};
}

DecodeResult CinepakDecoder::Decode(std::span<const std::uint8_t> frame) {
  if (picture_.pixels.empty()) return DecodeProblem::FrameSizeOutOfRange;
  if (frame.size() < kFrameHeaderSize) return DecodeProblem::DataEnds;
  const bool ownCodebooks = (frame[0] & 0x01) != 0;  // else each strip starts from the one above
  const int stripCount = static_cast<int>(Big16(frame.subspan(8)));
  if (stripCount > kStripLimit) return DecodeProblem::TooManyStrips;
  if (static_cast<int>(strips_.size()) < stripCount) strips_.resize(static_cast<std::size_t>(stripCount));
  std::span<const std::uint8_t> data = frame.subspan(kFrameHeaderSize);
  DecodeResult result;
  int top = 0;
  for (int index = 0; index < stripCount && result; ++index) {
    if (data.size() < kStripHeaderSize) return DecodeProblem::DataEnds;
    const std::uint32_t stripSize = Big24(data.subspan(1));
    const int bottom = std::min(top + static_cast<int>(Big16(data.subspan(8))), padded_.height);
    if (stripSize < kStripHeaderSize) return DecodeProblem::SizeBelowHeader;
    const std::size_t bodySize = std::min<std::size_t>(stripSize - kStripHeaderSize, data.size() - kStripHeaderSize);
    Strip& strip = strips_[static_cast<std::size_t>(index)];
    if (index > 0 && !ownCodebooks) strip = strips_[static_cast<std::size_t>(index) - 1];
    result = DecodeStrip(strip, top, bottom, data.subspan(kStripHeaderSize, bodySize));
    data = data.subspan(kStripHeaderSize + bodySize);
    top = bottom;
  }
  for (int y = 0; y < picture_.height; ++y) {
    std::copy_n(&padded_.at(0, y), picture_.width, &picture_.at(0, y));
  }
  return result;
}
