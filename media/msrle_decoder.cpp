#include "media/msrle_decoder.h"

#include <algorithm>

MsRleDecoder::MsRleDecoder(int width, int height, const VideoPalette& palette) : palette_(palette) {
  if (IsDecodableFrameSize(width, height)) picture_.Resize(width, height);
}

// Pixels from x on in the row `row` counted from the bottom, as the stream
// counts; those outside the picture are left out.
void MsRleDecoder::Put(std::int64_t x, std::int64_t row, std::span<const std::uint8_t> indexes) {
  if (row < 0 || row >= picture_.height || x >= picture_.width) return;
  const int y = picture_.height - 1 - static_cast<int>(row);
  for (std::size_t i = 0; i < indexes.size() && x + static_cast<std::int64_t>(i) < picture_.width; ++i) {
    if (x + static_cast<std::int64_t>(i) >= 0) picture_.at(static_cast<int>(x + static_cast<std::int64_t>(i)), y) = palette_[indexes[i]];
  }
}

DecodeResult MsRleDecoder::Decode(std::span<const std::uint8_t> frame) {
  if (picture_.pixels.empty()) return DecodeProblem::FrameSizeOutOfRange;
  std::size_t at = 0;
  // Wide enough for any number of moves; only pixels inside are written.
  std::int64_t x = 0;
  std::int64_t row = 0;
  while (at + 2 <= frame.size() && row < picture_.height) {
    const std::uint8_t count = frame[at];
    const std::uint8_t value = frame[at + 1];
    at += 2;
    if (count > 0) {  // a run of one index
      std::uint8_t run[255];
      std::fill_n(run, count, value);
      Put(x, row, std::span<const std::uint8_t>(run, count));
      x += count;
      continue;
    }
    switch (value) {
      case 0:  // end of row
        x = 0;
        ++row;
        break;
      case 1:  // end of frame
        return {};
      case 2:  // move right and up
        if (at + 2 > frame.size()) return DecodeProblem::DataEnds;
        x += frame[at];
        row += frame[at + 1];
        at += 2;
        break;
      default: {  // `value` indexes as they stand, padded to an even length
        const std::size_t length = value;
        if (at + length > frame.size()) return DecodeProblem::DataEnds;
        Put(x, row, frame.subspan(at, length));
        x += static_cast<std::int64_t>(length);
        at += std::min(frame.size() - at, length + (length & 1));
        break;
      }
    }
  }
  // A frame may end without its end code, or stop once past the top row.
  if (at == frame.size() || row >= picture_.height) return {};
  return DecodeProblem::DataEnds;
}
