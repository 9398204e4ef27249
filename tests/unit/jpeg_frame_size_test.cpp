// The size a Motion JPEG frame states, read from its frame header before
// anything is decoded: found behind the segments that come first, and
// nothing read past the bytes given.
#include "media/jpeg_frame_size.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A segment: its marker, its length (which counts itself) and contents.
Bytes Segment(std::uint8_t code, const Bytes& contents) {
  const auto length = static_cast<std::uint16_t>(contents.size() + 2);
  Bytes segment{0xFF, code, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
  segment.insert(segment.end(), contents.begin(), contents.end());
  return segment;
}
// A frame header: precision, height, width, one component.
Bytes FrameHeader(std::uint8_t code, int width, int height) {
  return Segment(code, {8, static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
                        static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width), 1, 1, 0x11, 0});
}
Bytes Image(const std::vector<Bytes>& parts) {
  Bytes image{0xFF, 0xD8};
  for (const Bytes& part : parts) image.insert(image.end(), part.begin(), part.end());
  return image;
}

TEST(JpegFrameSizeTest, TheFrameHeaderStatesTheSize) {
  const Bytes app0 = Segment(0xE0, {'A', 'V', 'I', '1', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const Bytes table = Segment(0xC4, Bytes(30, 1));  // a Huffman table, no frame header
  struct Case {
    const char* what;
    Bytes image;
    std::optional<std::pair<int, int>> size;
  };
  const Case cases[] = {
      {"baseline", Image({FrameHeader(0xC0, 1928, 1088)}), std::pair{1928, 1088}},
      {"behind an application segment and a table", Image({app0, table, FrameHeader(0xC0, 160, 120)}), std::pair{160, 120}},
      {"progressive", Image({FrameHeader(0xC2, 65535, 2)}), std::pair{65535, 2}},
      {"fill bytes before a marker", Image({Bytes{0xFF, 0xFF}, FrameHeader(0xC1, 4, 65500)}), std::pair{4, 65500}},
      {"a lone restart marker first", Image({Bytes{0xFF, 0xD0}, FrameHeader(0xC0, 7, 9)}), std::pair{7, 9}},
      {"no frame header", Image({app0, table}), std::nullopt},
      {"no start of image", FrameHeader(0xC0, 160, 120), std::nullopt},
      {"a length below its own two bytes", Image({Bytes{0xFF, 0xE0, 0, 1}, FrameHeader(0xC0, 160, 120)}), std::nullopt},
      {"bytes between segments", Image({Bytes{0x00}, FrameHeader(0xC0, 160, 120)}), std::nullopt},
      {"nothing", Bytes{}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<JpegFrameSize> size = ReadJpegFrameSize(c.image);
    ASSERT_EQ(size.has_value(), c.size.has_value()) << c.what;
    if (!size) continue;
    EXPECT_EQ(std::pair(size->width, size->height), *c.size) << c.what;
  }
  // Cut anywhere before the size: nothing is found (the sanitizers watch
  // for a read past the end).
  const Bytes image = Image({app0, FrameHeader(0xC0, 160, 120)});
  for (std::size_t length = 0; length + 1 < image.size() - 4; ++length) {
    EXPECT_FALSE(ReadJpegFrameSize(Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length))))
        << length;
  }
}

}  // namespace
