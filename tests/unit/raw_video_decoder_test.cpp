// Uncompressed AVI frames: every row format, both orders of rows, the row
// padding, and frames too short for their rows.
#include "media/raw_video_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture of 3 x 2 pixels whose colours each format can hold exactly.
const std::vector<std::uint32_t> kPicture = {0xff0000, 0x00ff00, 0x0000ff,  // top row
                                             0xffffff, 0x000000, 0x8c4a21};
constexpr int kWidth = 3;
constexpr int kHeight = 2;

VideoPalette Palette() {
  VideoPalette palette{};
  for (std::size_t index = 0; index < kPicture.size(); ++index) palette[index + 10] = kPicture[index];
  return palette;
}

// The picture's pixel as the format stores it.
Bytes Stored(std::uint32_t pixel, int bitCount, std::size_t index) {
  const std::uint8_t red = static_cast<std::uint8_t>(pixel >> 16), green = static_cast<std::uint8_t>(pixel >> 8),
                     blue = static_cast<std::uint8_t>(pixel);
  switch (bitCount) {
    case 8: return {static_cast<std::uint8_t>(index + 10)};
    case 16: {
      const unsigned packed = (red >> 3) << 10 | (green >> 3) << 5 | blue >> 3;
      return {static_cast<std::uint8_t>(packed), static_cast<std::uint8_t>(packed >> 8)};
    }
    case 24: return {blue, green, red};
    default: return {blue, green, red, 0x77};
  }
}

// The rows as a file stores them, each padded to four bytes with 0xEE.
Bytes Frame(int bitCount, bool topDown) {
  Bytes frame;
  for (int row = 0; row < kHeight; ++row) {
    const int y = topDown ? row : kHeight - 1 - row;
    const std::size_t start = frame.size();
    for (int x = 0; x < kWidth; ++x) {
      const std::size_t index = static_cast<std::size_t>(y * kWidth + x);
      const Bytes pixel = Stored(kPicture[index], bitCount, index);
      frame.insert(frame.end(), pixel.begin(), pixel.end());
    }
    while ((frame.size() - start) % 4) frame.push_back(0xEE);
  }
  return frame;
}

// What 5 bits a channel make of the picture.
std::vector<std::uint32_t> In555(const std::vector<std::uint32_t>& picture) {
  std::vector<std::uint32_t> widened;
  for (const std::uint32_t pixel : picture) {
    const auto channel = [&](int shift) { return static_cast<std::uint32_t>((pixel >> shift) & 0xF8); };
    widened.push_back(FromRgb555(channel(16) << 7 | channel(8) << 2 | channel(0) >> 3));
  }
  return widened;
}

TEST(RawVideoDecoderTest, DecodesEveryRowFormatInBothRowOrders) {
  for (const int bitCount : {8, 16, 24, 32}) {
    for (const bool topDown : {false, true}) {
      SCOPED_TRACE(std::to_string(bitCount) + (topDown ? " bits, top-down" : " bits, bottom-up"));
      RawVideoDecoder decoder(kWidth, kHeight, bitCount, topDown, Palette());
      ASSERT_TRUE(decoder.Decode(Frame(bitCount, topDown)));
      EXPECT_EQ(decoder.picture().pixels, bitCount == 16 ? In555(kPicture) : kPicture);
    }
  }
}

TEST(RawVideoDecoderTest, RowsArePaddedToFourBytes) {
  for (const auto& [width, bitCount, bytes] : {std::tuple{3, 8, 4u}, {4, 8, 4u}, {5, 8, 8u}, {3, 16, 8u},
                                              {1, 24, 4u}, {3, 24, 12u}, {5, 24, 16u}, {3, 32, 12u}}) {
    EXPECT_EQ(RawVideoDecoder::RowBytes(width, bitCount), bytes) << width << " pixels of " << bitCount << " bits";
  }
}

TEST(RawVideoDecoderTest, AFrameShorterThanItsRowsLeavesTheLastPicture) {
  RawVideoDecoder decoder(kWidth, kHeight, 24, false, {});
  const Bytes frame = Frame(24, false);
  ASSERT_TRUE(decoder.Decode(frame));
  // The last row's padding may be missing; a byte of its pixels may not.
  EXPECT_TRUE(decoder.Decode(Bytes(frame.begin(), frame.end() - 3)));
  EXPECT_EQ(decoder.Decode(Bytes(frame.begin(), frame.end() - 4)).problem(), DecodeProblem::DataEnds);
  EXPECT_EQ(decoder.Decode({}).problem(), DecodeProblem::DataEnds);
  EXPECT_EQ(decoder.picture().pixels, kPicture);
}

TEST(RawVideoDecoderTest, RefusesOtherBitCountsAndEmptyPictures) {
  for (const int bitCount : {0, 1, 4, 15, 48}) {
    RawVideoDecoder decoder(kWidth, kHeight, bitCount, false, {});
    EXPECT_EQ(decoder.Decode(Bytes(256, 0)).problem(), DecodeProblem::UnknownRowFormat) << bitCount;
  }
  RawVideoDecoder empty(0, kHeight, 24, false, {});
  EXPECT_EQ(empty.Decode(Bytes(256, 0)).problem(), DecodeProblem::FrameSizeOutOfRange);
}

}  // namespace
