// The palette of 8-bit AVI video: found in the stream headers of files
// built here chunk by chunk, refused where the headers are damaged; and
// index rows turned into pixels.
#include "media/avi_palette.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/avi_builder.h"

namespace {

using namespace avi_builder;

Bytes VideoStream(int bitCount, std::uint32_t colours, int entries) {
  return avi_builder::VideoStream(BitmapFormat{.bitCount = bitCount, .colours = colours, .entries = entries});
}
const Bytes kSoundStream = SoundStream();

// The bytes written for entry n, as the palette holds them.
std::uint32_t Entry(int n) {
  return static_cast<std::uint32_t>(n) << 16 | static_cast<std::uint32_t>(2 * n & 0xff) << 8 |
         static_cast<std::uint32_t>(3 * n & 0xff);
}

TEST(AviPaletteTest, FindsTheTableOfTheFirstPaletteVideoStream) {
  struct Case {
    const char* what;
    Bytes file;
    int entries;  // expected entries found; 0: no palette
  };
  const Bytes full = VideoStream(8, 256, 256);
  const std::vector<Case> cases = {
      {"8 bits, 256 colours", Avi({full}), 256},
      {"after a sound stream", Avi({kSoundStream, VideoStream(8, 16, 16)}), 16},
      {"no colour count: the whole table that is there", Avi({VideoStream(8, 0, 20)}), 20},
      {"4 bits", Avi({VideoStream(4, 0, 16)}), 16},
      {"a count beyond the bits is cut to them", Avi({VideoStream(4, 200, 16)}), 16},
      {"24 bits carry no palette", Avi({VideoStream(24, 0, 0)}), 0},
      {"a table-less 8-bit format", Avi({VideoStream(8, 256, 0)}), 0},
      {"a sound stream alone", Avi({kSoundStream}), 0},
      {"no AVI", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, 0},
      {"nothing", Bytes{}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<VideoPalette> palette = ReadAviVideoPalette(c.file);
    ASSERT_EQ(palette.has_value(), c.entries > 0);
    if (!palette) continue;
    for (int entry = 0; entry < 256; ++entry) EXPECT_EQ((*palette)[entry], entry < c.entries ? Entry(entry) : 0u) << entry;
  }
}

TEST(AviPaletteTest, DamagedHeadersGiveNoPaletteAndAreNotReadPast) {
  const Bytes file = Avi({VideoStream(8, 256, 256)});
  for (std::size_t length = 0; length < file.size(); length += 37) {
    SCOPED_TRACE(length);
    // Cut short: the chunks no longer fit, so nothing is found (and the
    // sanitizers see any read past the bytes given).
    const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_FALSE(ReadAviVideoPalette(cut).has_value());
  }
  // A format chunk that states more than its list holds.
  const Bytes oversized = List("strl", {Chunk("strh", StreamHeader("vids")),
                                       Chunk("strf", VideoFormat({.bitCount = 8, .colours = 4, .entries = 4}), 0x7fffffff)});
  EXPECT_FALSE(ReadAviVideoPalette(Avi({oversized})).has_value());
}

TEST(AviPaletteTest, ExpandsPaddedIndexRows) {
  VideoPalette palette{};
  palette[1] = 0x112233;
  palette[2] = 0x445566;
  palette[255] = 0xffeedd;
  // Three pixels a row, rows padded to four bytes (the padding byte is 9).
  const Bytes indexes = {1, 2, 255, 9, 255, 1, 0, 9};
  std::vector<std::uint32_t> pixels(10, 0xdeadbeef);
  ExpandPaletteRows(indexes.data(), 4, 3, 2, palette, pixels.data(), 5);
  EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0x112233, 0x445566, 0xffeedd, 0xdeadbeef, 0xdeadbeef, 0xffeedd,
                                                0x112233, 0, 0xdeadbeef, 0xdeadbeef}));
}

}  // namespace
