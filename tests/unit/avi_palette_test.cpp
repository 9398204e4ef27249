// The palette of 8-bit AVI video: found in the stream headers of files
// built here chunk by chunk, refused where the headers are damaged; and
// index rows turned into pixels.
#include "media/avi_palette.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutWord(Bytes& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}
void PutTag(Bytes& bytes, const char* tag) {
  for (int index = 0; index < 4; ++index) bytes.push_back(static_cast<std::uint8_t>(tag[index]));
}

// A chunk with its contents, padded to an even length.
Bytes Chunk(const char* tag, const Bytes& contents, std::optional<std::uint32_t> statedSize = std::nullopt) {
  Bytes chunk;
  PutTag(chunk, tag);
  PutWord(chunk, statedSize.value_or(static_cast<std::uint32_t>(contents.size())));
  chunk.insert(chunk.end(), contents.begin(), contents.end());
  if (contents.size() % 2) chunk.push_back(0);
  return chunk;
}
Bytes List(const char* type, const std::vector<Bytes>& chunks) {
  Bytes contents;
  PutTag(contents, type);
  for (const Bytes& chunk : chunks) contents.insert(contents.end(), chunk.begin(), chunk.end());
  return Chunk("LIST", contents);
}

Bytes StreamHeader(const char* type) {
  Bytes header;
  PutTag(header, type);
  header.resize(56, 0);
  return header;
}

// A bitmap header of `bitCount` bits with `colours` table entries stated
// and `entries` present, entry n being (n, 2n, 3n).
Bytes VideoFormat(int bitCount, std::uint32_t colours, int entries) {
  Bytes format;
  PutWord(format, 40);
  PutWord(format, 4);
  PutWord(format, static_cast<std::uint32_t>(-2));
  format.push_back(1), format.push_back(0);
  format.push_back(static_cast<std::uint8_t>(bitCount)), format.push_back(0);
  for (int word = 0; word < 4; ++word) PutWord(format, 0);
  PutWord(format, colours);
  PutWord(format, 0);
  for (int entry = 0; entry < entries; ++entry) {
    format.push_back(static_cast<std::uint8_t>(3 * entry));  // blue
    format.push_back(static_cast<std::uint8_t>(2 * entry));  // green
    format.push_back(static_cast<std::uint8_t>(entry));      // red
    format.push_back(0);
  }
  return format;
}

Bytes Avi(const std::vector<Bytes>& streams) {
  std::vector<Bytes> header{Chunk("avih", Bytes(56, 0))};
  header.insert(header.end(), streams.begin(), streams.end());
  const Bytes headerList = List("hdrl", header);
  Bytes file;
  PutTag(file, "RIFF");
  PutWord(file, static_cast<std::uint32_t>(headerList.size() + 4));
  PutTag(file, "AVI ");
  file.insert(file.end(), headerList.begin(), headerList.end());
  return file;
}

Bytes VideoStream(int bitCount, std::uint32_t colours, int entries) {
  return List("strl", {Chunk("strh", StreamHeader("vids")), Chunk("strf", VideoFormat(bitCount, colours, entries))});
}
const Bytes kSoundStream = List("strl", {Chunk("strh", StreamHeader("auds")), Chunk("strf", Bytes(18, 0))});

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
  const Bytes oversized = List("strl", {Chunk("strh", StreamHeader("vids")), Chunk("strf", VideoFormat(8, 4, 4), 0x7fffffff)});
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
