// The format of the first video stream of an AVI file and where its fields
// lie: found in headers built here chunk by chunk, refused where they are
// damaged.
#include "media/avi_video_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/avi_builder.h"

namespace {

using namespace avi_builder;

std::uint32_t WordAt(const Bytes& bytes, std::size_t at) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

TEST(AviVideoFormatTest, ReadsTheFirstVideoStreamAndWhereItsFieldsLie) {
  const BitmapFormat rows{.width = 160, .height = -120, .bitCount = 24};
  const BitmapFormat runLength{.width = 32, .height = 16, .bitCount = 8, .compression = kRunLength8, .colours = 16,
                               .entries = 16};
  struct Case {
    const char* what;
    Bytes file;
    BitmapFormat expected;
    std::uint32_t handler;
    std::size_t coloursPresent;
  };
  const std::vector<Case> cases = {
      {"uncompressed rows top-down", Avi({VideoStream(rows)}), rows, 0, 0},
      {"after a sound stream", Avi({SoundStream(), VideoStream(runLength, "mrle")}), runLength,
       FourCharacterCode("mrle"), 16},
      {"the first of two video streams",
       Avi({VideoStream(rows, "cvid"), VideoStream(runLength, "mrle")}), rows, FourCharacterCode("cvid"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<AviVideoFormat> format = ReadAviVideoFormat(c.file);
    ASSERT_TRUE(format.has_value());
    EXPECT_EQ(format->width, c.expected.width);
    EXPECT_EQ(format->height, c.expected.height);
    EXPECT_EQ(format->bitCount, c.expected.bitCount);
    EXPECT_EQ(format->compression, c.expected.compression);
    EXPECT_EQ(format->colourCount, c.expected.colours);
    EXPECT_EQ(format->coloursPresent, c.coloursPresent);
    EXPECT_EQ(format->handler, c.handler);
    // The offsets name the very bytes in the file.
    EXPECT_EQ(WordAt(c.file, format->handlerAt), c.handler);
    EXPECT_EQ(static_cast<std::int32_t>(WordAt(c.file, format->heightAt)), c.expected.height);
    EXPECT_EQ(WordAt(c.file, format->compressionAt), c.expected.compression);
    EXPECT_EQ(WordAt(c.file, format->colourCountAt), c.expected.colours);
  }
}

TEST(AviVideoFormatTest, NoFormatWithoutAnIntactVideoStream) {
  const Bytes shortStreamHeader = List("strl", {Chunk("strh", Bytes{'v', 'i', 'd', 's'}),
                                                Chunk("strf", VideoFormat({}))});
  const Bytes shortFormat = List("strl", {Chunk("strh", StreamHeader("vids")), Chunk("strf", Bytes(39, 0))});
  Bytes smallHeaderSize = VideoFormat({});
  smallHeaderSize[0] = 12;  // an old-style header: no bitmap header of 40 bytes
  Bytes largeHeaderSize = VideoFormat({});
  largeHeaderSize[0] = 41;  // more than the chunk holds
  const Bytes formatBeforeHeader = List("strl", {Chunk("strf", VideoFormat({})), Chunk("strh", StreamHeader("vids"))});
  struct Case {
    const char* what;
    Bytes file;
  };
  const std::vector<Case> cases = {
      {"a sound stream alone", Avi({SoundStream()})},
      {"a stream header without a codec", Avi({shortStreamHeader})},
      {"a format shorter than a bitmap header", Avi({shortFormat})},
      {"a 12-byte bitmap header",
       Avi({List("strl", {Chunk("strh", StreamHeader("vids")), Chunk("strf", smallHeaderSize)})})},
      {"a header size past the chunk",
       Avi({List("strl", {Chunk("strh", StreamHeader("vids")), Chunk("strf", largeHeaderSize)})})},
      {"the format before the stream header", Avi({formatBeforeHeader})},
      {"a damaged first video stream before an intact one", Avi({shortFormat, VideoStream({})})},
      {"no AVI", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"nothing", Bytes{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(ReadAviVideoFormat(c.file).has_value());
  }
}

TEST(AviVideoFormatTest, AFileCutShortIsNotReadPast) {
  const Bytes file = Avi({SoundStream(), VideoStream({.entries = 256}, "cvid")});
  ASSERT_TRUE(ReadAviVideoFormat(file).has_value());
  for (std::size_t length = 0; length < file.size(); length += 29) {
    SCOPED_TRACE(length);
    const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_FALSE(ReadAviVideoFormat(cut).has_value());
  }
  const Bytes oversized = List("strl", {Chunk("strh", StreamHeader("vids")), Chunk("strf", VideoFormat({}), 0x7fffffff)});
  EXPECT_FALSE(ReadAviVideoFormat(Avi({oversized})).has_value());
}

}  // namespace
