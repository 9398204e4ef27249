// Our decoders as the process's Video for Windows decompressor, driven
// through the system's own calls (ICOpen, ICDecompress...) as the video
// window drives them: every frame of clips that ffmpeg encodes comes out
// as our media decoders decode it (Motion JPEG as ffmpeg decodes it, give
// or take the rounding of two decoders), ours is the one the system
// chooses, and what ours refuses it refuses before decoding anything.
#include <windows.h>
#include <vfw.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "media/avi_video_format.h"
#include "media/cinepak_decoder.h"
#include "media/msrle_decoder.h"
#include "media/msvideo1_decoder.h"
#include "media/raw_video_decoder.h"
#include "platform/win32/win32_frame_decoder.h"
#include "platform/win32/win32_video_decompressor.h"
#include "tests/support/avi_frames.h"
#include "tests/support/run_length_avi.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The clips tests/win32/CMakeLists.txt makes with ffmpeg at build time.
fs::path ClipPath(const std::string& name) {
  const char* binaryDir = std::getenv("MENURUN_BINARY_DIR");
  return binaryDir ? fs::path(binaryDir) / "tests" / "win32-clips" / name : fs::path(name);
}

// The first video stream as a decoder gets it: its format chunk (the
// bitmap header and any colour table) and its frames.
struct AviClip {
  Bytes format;
  std::vector<Bytes> frames;
};

std::optional<AviClip> ReadAviClip(const Bytes& file) {
  const std::optional<AviVideoFormat> format = ReadAviVideoFormat(file);
  if (!format) return std::nullopt;
  // The format chunk's contents begin 8 bytes before the height, its size
  // 4 bytes before them.
  const std::size_t formatAt = format->heightAt - 8;
  std::uint32_t size = 0;
  std::memcpy(&size, &file[formatAt - 4], 4);
  return AviClip{Bytes(file.begin() + static_cast<std::ptrdiff_t>(formatAt),
                       file.begin() + static_cast<std::ptrdiff_t>(formatAt + size)),
                 AviVideoFrames(file)};
}

std::optional<AviClip> LoadClip(const std::string& name) { return ReadAviClip(ReadBytes(ClipPath(name))); }

// A code given as text.
std::uint32_t CodeOf(const std::string& text) {
  std::uint32_t code = 0;
  for (std::size_t at = 0; at < 4 && at < text.size(); ++at) code |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[at])) << (8 * at);
  return code;
}

// A decompressor opened through the system, closed when it goes.
class Decompressor {
 public:
  Decompressor(std::uint32_t code, UINT mode) : handle_(ICOpen(ICTYPE_VIDEO, code, mode)) {}
  ~Decompressor() {
    if (handle_) ICClose(handle_);
  }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;
  HIC handle() const { return handle_; }
  // Whether it is ours, by the name it gives.
  bool IsOurs() const {
    ICINFO information{};
    information.dwSize = sizeof information;
    return handle_ && ICGetInfo(handle_, &information, sizeof information) &&
           std::wstring(information.szName) == L"menurun";
  }

 private:
  HIC handle_;
};

const BITMAPINFOHEADER& HeaderOf(const Bytes& format) { return *reinterpret_cast<const BITMAPINFOHEADER*>(format.data()); }

// The output format the decompressor chooses for `input`.
BITMAPINFOHEADER OutputOf(HIC handle, const Bytes& input) {
  BITMAPINFOHEADER output{};
  EXPECT_EQ(ICDecompressGetFormat(handle, &HeaderOf(input), &output), ICERR_OK);
  return output;
}

// Decodes `frame` of `clip` into 32-bit rows, bottom-up unless the output
// header says otherwise; the frame's length rides in the input header, as
// the video window passes it.
std::vector<std::uint32_t> Decompress(HIC handle, Bytes& format, const BITMAPINFOHEADER& output, const Bytes& frame) {
  auto& input = *reinterpret_cast<BITMAPINFOHEADER*>(format.data());
  input.biSizeImage = static_cast<DWORD>(frame.size());
  std::vector<std::uint32_t> rows(static_cast<std::size_t>(output.biWidth) * static_cast<std::size_t>(std::labs(output.biHeight)));
  BITMAPINFOHEADER target = output;
  EXPECT_EQ(ICDecompress(handle, 0, &input, const_cast<std::uint8_t*>(frame.data()), &target, rows.data()), ICERR_OK);
  return rows;
}

// A top-down picture as bottom-up rows.
std::vector<std::uint32_t> BottomUp(const VideoFrame& picture) {
  std::vector<std::uint32_t> rows;
  for (int y = picture.height - 1; y >= 0; --y) {
    const auto row = picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width;
    rows.insert(rows.end(), row, row + picture.width);
  }
  return rows;
}

class VideoDecompressorTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallVideoDecompressors(); }
};

// Every frame of the clip through the system's calls against `decoder`
// fed the same frames.
template <typename Decoder>
void ExpectSameAsOurDecoder(const AviClip& clip, std::uint32_t code, Decoder decoder) {
  Decompressor decompressor(code, ICMODE_DECOMPRESS);
  ASSERT_TRUE(decompressor.IsOurs()) << "the process's decompressor comes before the system's";
  Bytes format = clip.format;
  const BITMAPINFOHEADER output = OutputOf(decompressor.handle(), format);
  EXPECT_EQ(output.biBitCount, 32);
  EXPECT_EQ(output.biWidth, kWidth);
  EXPECT_EQ(output.biHeight, kHeight);
  ASSERT_EQ(ICDecompressBegin(decompressor.handle(), &HeaderOf(format), &output), ICERR_OK);
  ASSERT_GE(clip.frames.size(), 10u);
  for (std::size_t index = 0; index < clip.frames.size(); ++index) {
    ASSERT_TRUE(decoder.Decode(clip.frames[index])) << "frame " << index;
    ASSERT_EQ(Decompress(decompressor.handle(), format, output, clip.frames[index]), BottomUp(decoder.picture()))
        << "frame " << index;
  }
  EXPECT_EQ(ICDecompressEnd(decompressor.handle()), ICERR_OK);
}

TEST_F(VideoDecompressorTest, CinepakAndMicrosoftVideo1FramesComeOutAsOurDecodersMakeThem) {
  const std::optional<AviClip> cinepak = LoadClip("cinepak.avi");
  ASSERT_TRUE(cinepak) << "no Cinepak clip was made";
  ExpectSameAsOurDecoder(*cinepak, FourCharacterCode("cvid"), CinepakDecoder(kWidth, kHeight));
  const std::optional<AviClip> video1 = LoadClip("msvideo1.avi");
  ASSERT_TRUE(video1) << "no Microsoft Video 1 clip was made";
  for (const char* code : {"MSVC", "CRAM", "msvc"}) {
    SCOPED_TRACE(code);
    ExpectSameAsOurDecoder(*video1, CodeOf(code), MsVideo1Decoder(kWidth, kHeight));
  }
}

TEST_F(VideoDecompressorTest, RunLengthFramesTakeTheirColoursFromTheFormat) {
  const std::optional<std::vector<std::uint8_t>> encoded = RunLengthAviFrom(ReadBytes(ClipPath("raw8.avi")));
  ASSERT_TRUE(encoded) << "no 8-bit clip was made";
  const std::optional<AviClip> clip = ReadAviClip(*encoded);
  ASSERT_TRUE(clip);
  VideoPalette palette{};
  const auto* table = reinterpret_cast<const RGBQUAD*>(clip->format.data() + sizeof(BITMAPINFOHEADER));
  for (std::size_t entry = 0; entry < palette.size(); ++entry) {
    palette[entry] = PackRgb(table[entry].rgbRed, table[entry].rgbGreen, table[entry].rgbBlue);
  }
  ExpectSameAsOurDecoder(*clip, FourCharacterCode("mrle"), MsRleDecoder(kWidth, kHeight, palette));
}

// The share of pixels whose channels are all within what two JPEG decoders
// differ by. They round differently; and where two neighbouring pixels
// share their chroma (4:2:2), the system's decoder blends it across a
// sharp edge between complementary colours that ffmpeg keeps sharp: in
// the test pattern about 3 % of the pixels.
double SharedShare(const std::vector<std::uint32_t>& rows, const Bytes& reference, std::size_t index) {
  const std::size_t pixels = static_cast<std::size_t>(kWidth) * kHeight;
  std::size_t close = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t shown = rows[static_cast<std::size_t>(kHeight - 1 - y) * kWidth + static_cast<std::size_t>(x)];
      const std::uint8_t* expected = &reference[(index * pixels + static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 3];
      const int red = static_cast<int>(shown >> 16 & 0xFF), green = static_cast<int>(shown >> 8 & 0xFF),
                blue = static_cast<int>(shown & 0xFF);
      constexpr int kClearDifference = 48;
      if (std::abs(red - expected[0]) <= kClearDifference && std::abs(green - expected[1]) <= kClearDifference &&
          std::abs(blue - expected[2]) <= kClearDifference)
        ++close;
    }
  }
  return static_cast<double>(close) / static_cast<double>(pixels);
}

TEST_F(VideoDecompressorTest, MotionJpegFramesComeOutAsFfmpegDecodesThem) {
  for (const auto& [name, share] : {std::pair{"mjpeg.avi", 0.98}, {"mjpeg422.avi", 0.95}}) {
    SCOPED_TRACE(name);
    const std::optional<AviClip> clip = LoadClip(name);
    const Bytes reference = ReadBytes(ClipPath(std::string(name) + ".rgb"));
    ASSERT_TRUE(clip) << "no Motion JPEG clip was made";
    ASSERT_EQ(reference.size(), clip->frames.size() * kWidth * kHeight * 3);
    Decompressor decompressor(FourCharacterCode("MJPG"), ICMODE_DECOMPRESS);
    ASSERT_TRUE(decompressor.IsOurs());
    Bytes format = clip->format;
    const BITMAPINFOHEADER output = OutputOf(decompressor.handle(), format);
    ASSERT_EQ(ICDecompressBegin(decompressor.handle(), &HeaderOf(format), &output), ICERR_OK);
    for (std::size_t index = 0; index < clip->frames.size(); ++index) {
      EXPECT_GT(SharedShare(Decompress(decompressor.handle(), format, output, clip->frames[index]), reference, index), share)
          << "frame " << index;
    }
  }
}

// A frame of the standard tables with its tables taken out, as cameras
// write them, decodes as it does with them.
TEST_F(VideoDecompressorTest, MotionJpegFramesWithoutTheirTablesDecodeAsWithThem) {
  const std::optional<AviClip> clip = LoadClip("mjpeg-standard.avi");
  ASSERT_TRUE(clip) << "no Motion JPEG clip of the standard tables was made";
  Decompressor decompressor(FourCharacterCode("MJPG"), ICMODE_DECOMPRESS);
  Bytes format = clip->format;
  const BITMAPINFOHEADER output = OutputOf(decompressor.handle(), format);
  for (const Bytes& frame : clip->frames) {
    Bytes stripped(frame.begin(), frame.begin() + 2);
    for (std::size_t at = 2; at + 4 <= frame.size();) {
      const std::size_t length = static_cast<std::size_t>(frame[at + 2]) << 8 | frame[at + 3];
      const auto segment = frame.begin() + static_cast<std::ptrdiff_t>(at);
      if (frame[at + 1] == 0xDA) {
        stripped.insert(stripped.end(), segment, frame.end());
        break;
      }
      if (frame[at + 1] != 0xC4) stripped.insert(stripped.end(), segment, segment + static_cast<std::ptrdiff_t>(2 + length));
      at += 2 + length;
    }
    ASSERT_LT(stripped.size(), frame.size()) << "the frame had tables";
    EXPECT_EQ(Decompress(decompressor.handle(), format, output, stripped),
              Decompress(decompressor.handle(), format, output, frame));
  }
}

// Uncompressed 24-bit rows stored top-down, as the clip reader names them.
TEST_F(VideoDecompressorTest, OwnCodesTakeUncompressedRowsInEitherOrder) {
  Bytes frame;
  for (int index = 0; index < kWidth * kHeight; ++index) {
    frame.insert(frame.end(), {static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(index >> 8), 0x5A});
  }
  for (const std::uint32_t code : {kOwnTopDownRows, kOwnBottomUpRows}) {
    SCOPED_TRACE(code == kOwnTopDownRows ? "top-down" : "bottom-up");
    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 24, code, 0, 0, 0, 0, 0};
    Bytes format(reinterpret_cast<const std::uint8_t*>(&header), reinterpret_cast<const std::uint8_t*>(&header + 1));
    Decompressor decompressor(code, ICMODE_DECOMPRESS);
    ASSERT_TRUE(decompressor.IsOurs());
    const BITMAPINFOHEADER output = OutputOf(decompressor.handle(), format);
    RawVideoDecoder decoder(kWidth, kHeight, 24, code == kOwnTopDownRows, {});
    ASSERT_TRUE(decoder.Decode(frame));
    EXPECT_EQ(Decompress(decompressor.handle(), format, output, frame), BottomUp(decoder.picture()));
  }
}

TEST_F(VideoDecompressorTest, WritesTopDownRowsWhenTheOutputAsksForThem) {
  const std::optional<AviClip> clip = LoadClip("cinepak.avi");
  ASSERT_TRUE(clip);
  Decompressor decompressor(FourCharacterCode("cvid"), ICMODE_DECOMPRESS);
  Bytes format = clip->format;
  BITMAPINFOHEADER output = OutputOf(decompressor.handle(), format);
  output.biHeight = -output.biHeight;
  ASSERT_EQ(ICDecompressQuery(decompressor.handle(), &HeaderOf(format), &output), ICERR_OK);
  CinepakDecoder decoder(kWidth, kHeight);
  ASSERT_TRUE(decoder.Decode(clip->frames[0]));
  EXPECT_EQ(Decompress(decompressor.handle(), format, output, clip->frames[0]), decoder.picture().pixels);
  BITMAPINFOHEADER other = OutputOf(decompressor.handle(), format);
  other.biBitCount = 24;
  EXPECT_NE(ICDecompressQuery(decompressor.handle(), &HeaderOf(format), &other), ICERR_OK) << "32-bit rows only";
  other = OutputOf(decompressor.handle(), format);
  other.biWidth = kWidth * 2;
  EXPECT_NE(ICDecompressQuery(decompressor.handle(), &HeaderOf(format), &other), ICERR_OK) << "no scaling";
}

// Formats ours does not take: the query says so and asks for no memory,
// and the open for compressing is not ours to grant.
TEST_F(VideoDecompressorTest, RefusesFormatsItDoesNotDecode) {
  struct Case {
    const char* what;
    std::uint32_t code;
    LONG width, height;
    WORD bitCount;
    DWORD headerSize = sizeof(BITMAPINFOHEADER);
  };
  const std::vector<Case> cases = {
      {"a frame wider than the largest", FourCharacterCode("cvid"), kLargestVideoSide + 1, 120, 24},
      {"a frame taller than the largest", FourCharacterCode("MJPG"), 160, kLargestVideoSide + 1, 24},
      {"a huge frame", FourCharacterCode("cvid"), 0x7FFFFFFF, 0x7FFFFFFF, 24},
      {"no pixels", FourCharacterCode("cvid"), 0, 120, 24},
      {"a compressed frame stated top-down", FourCharacterCode("cvid"), 160, -120, 24},
      {"Microsoft Video 1 in 8 bits", FourCharacterCode("CRAM"), 160, 120, 8},
      {"Microsoft Video 1 narrower than a block", FourCharacterCode("MSVC"), 3, 120, 16},
      {"run-length in 4 bits", 2, 160, 120, 4},
      {"uncompressed rows of 4 bits", kOwnBottomUpRows, 160, 120, 4},
      {"a codec of somebody else's", FourCharacterCode("XVID"), 160, 120, 24},
      {"a header smaller than a bitmap header", FourCharacterCode("cvid"), 160, 120, 24, 12},
      {"a header larger than any bitmap header", FourCharacterCode("cvid"), 160, 120, 24, 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BITMAPINFOHEADER input{c.headerSize, c.width, c.height, 1, c.bitCount, c.code, 0, 0, 0, 0, 0};
    BITMAPINFOHEADER output{};
    EXPECT_EQ(VideoDecompressorProc(0, nullptr, ICM_DECOMPRESS_QUERY, reinterpret_cast<LPARAM>(&input), 0),
              ICERR_BADFORMAT);
    EXPECT_EQ(VideoDecompressorProc(0, nullptr, ICM_DECOMPRESS_GET_FORMAT, reinterpret_cast<LPARAM>(&input),
                                    reinterpret_cast<LPARAM>(&output)),
              ICERR_BADFORMAT);
    EXPECT_EQ(output.biSize, 0u) << "nothing written";
  }
  Decompressor compressor(FourCharacterCode("cvid"), ICMODE_COMPRESS);
  EXPECT_FALSE(compressor.IsOurs());
}

// Frames cut anywhere and frames of noise decode without reading past
// their bytes and come out as a picture all the same, as on Linux.
TEST_F(VideoDecompressorTest, DamagedFramesStillComeOut) {
  for (const auto& [name, code] : {std::pair{"cinepak.avi", "cvid"}, {"msvideo1.avi", "MSVC"}, {"mjpeg.avi", "MJPG"}}) {
    SCOPED_TRACE(name);
    const std::optional<AviClip> clip = LoadClip(name);
    ASSERT_TRUE(clip);
    Decompressor decompressor(CodeOf(code), ICMODE_DECOMPRESS);
    Bytes format = clip->format;
    const BITMAPINFOHEADER output = OutputOf(decompressor.handle(), format);
    ASSERT_EQ(ICDecompressBegin(decompressor.handle(), &HeaderOf(format), &output), ICERR_OK);
    const Bytes& frame = clip->frames[0];
    for (std::size_t length = 1; length < frame.size(); length += frame.size() / 13 + 1) {
      (void)Decompress(decompressor.handle(), format, output, Bytes(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(length)));
    }
    Bytes noise(frame.size());
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>((state = state * 1103515245 + 12345) >> 16);
    (void)Decompress(decompressor.handle(), format, output, noise);
  }
}

}  // namespace
