// Which clips and sounds the player plays, from their headers as files
// built here chunk by chunk hold them.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "media/clip_format.h"
#include "media/wave_format.h"
#include "tests/support/avi_builder.h"
#include "tests/support/wave_writer.h"

namespace {

using namespace avi_builder;

struct ClipCase {
  const char* what;
  Bytes file;
  std::uint32_t compression;
  bool decoded;
};

TEST(ClipFormatTest, TheFirstVideoStreamsFormatAndWhetherThePlayerDecodesIt) {
  const auto clip = [](const char (&code)[5], int bits) {
    return Avi({VideoStream({.width = 160, .height = 120, .bitCount = bits, .compression = FourCharacterCode(code)})});
  };
  const auto plain = [](std::uint32_t compression, int bits) {
    return Avi({VideoStream({.width = 160, .height = -120, .bitCount = bits, .compression = compression})});
  };
  const std::vector<ClipCase> cases = {
      {"Motion JPEG", clip("MJPG", 24), FourCharacterCode("MJPG"), true},
      {"Cinepak", clip("cvid", 24), FourCharacterCode("cvid"), true},
      {"Video 1 of 16 bits", clip("CRAM", 16), FourCharacterCode("CRAM"), true},
      {"Video 1 of 8 bits", clip("MSVC", 8), FourCharacterCode("MSVC"), false},
      {"run-length of 8 bits", plain(1, 8), 1u, true},
      {"run-length of 4 bits", plain(2, 4), 2u, false},
      {"uncompressed 24 bits", plain(0, 24), 0u, true},
      {"uncompressed 8 bits", plain(0, 8), 0u, true},
      {"uncompressed 4 bits", plain(0, 4), 0u, false},
      {"MPEG-4", clip("XVID", 24), FourCharacterCode("XVID"), false},
      {"H.264", clip("H264", 24), FourCharacterCode("H264"), false},
      {"after a sound stream",
       Avi({SoundStream(), VideoStream({.bitCount = 24, .compression = FourCharacterCode("cvid")})}),
       FourCharacterCode("cvid"), true},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(IsAviFile(c.file));
    const std::optional<AviVideoFormat> format = ReadAviVideoFormat(c.file);
    ASSERT_TRUE(format);
    EXPECT_EQ(format->compression, c.compression);
    EXPECT_EQ(PlayerDecodes(*format), c.decoded);
  }
}

TEST(ClipFormatTest, OtherFilesAreNoAvi) {
  for (const Bytes& other : {WaveBytes(1, 1, 16), Bytes{'R', 'I', 'F', 'F'}, Bytes{}, Bytes(64, 'x')}) {
    EXPECT_FALSE(IsAviFile(other));
    EXPECT_FALSE(ReadAviVideoFormat(other));
  }
}

TEST(ClipFormatTest, CompressionsAreNamedForTheAuthor) {
  EXPECT_EQ(CompressionName(0), "uncompressed");
  EXPECT_EQ(CompressionName(1), "run-length");
  EXPECT_EQ(CompressionName(FourCharacterCode("XVID")), "XVID");
  EXPECT_EQ(CompressionName(0x01ff4241u), "AB??");
}

struct WaveCase {
  const char* what;
  Bytes file;
  std::optional<std::uint16_t> formatTag;
  bool plays;
};

TEST(WaveFormatTest, TheFormatChunkAndWhetherThePlayerPlaysIt) {
  const std::vector<WaveCase> cases = {
      {"PCM of 16 bits, stereo", WaveBytes(1, 2, 16), 1, true},
      {"PCM of 8 bits", WaveBytes(1, 1, 8), 1, true},
      {"PCM of 24 bits", WaveBytes(1, 1, 24), 1, false},
      {"floating point", WaveBytes(3, 1, 32), 3, false},
      {"ADPCM", WaveBytes(2, 1, 4), 2, false},
      {"the extensible format", WaveBytes(0xfffe, 1, 16), 0xfffe, false},
      {"no channels", WaveBytes(1, 0, 16), 1, false},
  };
  for (const WaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(IsWaveFile(c.file));
    const std::optional<WaveFormat> format = ReadWaveFormat(c.file);
    ASSERT_TRUE(format);
    EXPECT_EQ(format->formatTag, *c.formatTag);
    EXPECT_EQ(PlayerPlays(*format), c.plays);
  }
  for (const Bytes& other : {Avi({SoundStream()}), Bytes{'O', 'g', 'g', 'S', 0, 2}, Bytes{}}) {
    EXPECT_FALSE(IsWaveFile(other));
    EXPECT_FALSE(ReadWaveFormat(other));
  }
  const Bytes file = WaveBytes(1, 1, 16);
  for (std::size_t length = 0; length < 36; ++length) {
    const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_FALSE(ReadWaveFormat(cut)) << length;
  }
}

}  // namespace
