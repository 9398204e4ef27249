// 8-bit Microsoft RLE frames: a whole picture encoded by the fixtures' own
// run-length encoder, and delta frames written code by code.
#include "media/msrle_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "tests/support/bmp_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

VideoPalette Palette() {
  VideoPalette palette{};
  for (std::uint32_t index = 0; index < 256; ++index) palette[index] = index * 0x010203u & 0xffffffu;
  return palette;
}

std::uint32_t Index(int x, int y) { return static_cast<std::uint32_t>((x / 3 + y * 7) % 5 + (x > 9 ? 100 : 0)); }

TEST(MsRleDecoderTest, DecodesAWholePictureBottomUp) {
  const int width = 17, height = 6;
  MsRleDecoder decoder(width, height, Palette());
  ASSERT_TRUE(decoder.Decode(EncodeRunLength(width, height, 8, Index)));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) EXPECT_EQ(decoder.picture().pixels[y * width + x], Palette()[Index(x, y)]) << x << "," << y;
  }
}

// Frames over a 4 x 3 picture first filled with index 9; rows as shown
// top-down, each entry a palette index.
TEST(MsRleDecoderTest, DeltaFramesKeepWhatTheyDoNotReach) {
  struct Case {
    const char* what;
    Bytes frame;
    std::optional<DecodeProblem> problem;
    std::vector<int> rows;  // 12 indexes, top row first
  };
  const std::vector<Case> cases = {
      {"a run on the bottom row, then the end", {2, 5, 0, 1}, {}, {9, 9, 9, 9, 9, 9, 9, 9, 5, 5, 9, 9}},
      {"end of row moves up", {1, 5, 0, 0, 1, 6, 0, 1}, {}, {9, 9, 9, 9, 6, 9, 9, 9, 5, 9, 9, 9}},
      {"a move right and up", {0, 2, 3, 2, 1, 7, 0, 1}, {}, {9, 9, 9, 7, 9, 9, 9, 9, 9, 9, 9, 9}},
      {"a literal of odd length is padded", {0, 3, 1, 2, 3, 0, 1, 4, 0, 1}, {}, {9, 9, 9, 9, 9, 9, 9, 9, 1, 2, 3, 4}},
      {"runs past the right edge are cut", {6, 8, 0, 1}, {}, {9, 9, 9, 9, 9, 9, 9, 9, 8, 8, 8, 8}},
      {"moves past the top write nothing", {0, 2, 0, 5, 4, 1, 0, 1}, {}, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
      {"a literal cut short", {1, 3, 0, 4, 1, 2}, DecodeProblem::DataEnds, {9, 9, 9, 9, 9, 9, 9, 9, 3, 9, 9, 9}},
      {"a move cut short", {1, 3, 0, 2, 1}, DecodeProblem::DataEnds, {9, 9, 9, 9, 9, 9, 9, 9, 3, 9, 9, 9}},
      {"a code cut short", {1, 3, 0}, DecodeProblem::DataEnds, {9, 9, 9, 9, 9, 9, 9, 9, 3, 9, 9, 9}},
      {"no end code", {2, 4}, {}, {9, 9, 9, 9, 9, 9, 9, 9, 4, 4, 9, 9}},
  };
  const VideoPalette palette = Palette();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MsRleDecoder decoder(4, 3, palette);
    ASSERT_TRUE(decoder.Decode(Bytes{4, 9, 0, 0, 4, 9, 0, 0, 4, 9, 0, 1}));
    EXPECT_EQ(decoder.Decode(c.frame).problem(), c.problem);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(decoder.picture().pixels[i], palette[c.rows[i]]) << i;
  }
}

}  // namespace
