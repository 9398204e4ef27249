// The two old AVI codecs the player decodes itself, against ffmpeg's own
// decoders: every frame of clips that ffmpeg encodes, pixel for pixel. The
// clips and ffmpeg's decoding of them are made on the build machine
// (target test_clips), so that a test built for another system reads them
// too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "media/cinepak_decoder.h"
#include "media/msvideo1_decoder.h"
#include "tests/support/avi_frames.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

struct Clip {
  std::vector<Bytes> chunks;
  Bytes reference;  // ffmpeg's decode: rgb24 frames, top-down
};

// tests/CMakeLists.txt names the clips CODEC-WIDTHxHEIGHT.avi, and
// ffmpeg's frames of each the same with .rgb.
std::optional<Clip> LoadClip(const std::string& codec, int width, int height) {
  const char* binaryDir = std::getenv("MENURUN_BINARY_DIR");
  if (!binaryDir) return std::nullopt;
  const fs::path stem = fs::path(binaryDir) / "tests" / "clips" /
                        (codec + "-" + std::to_string(width) + "x" + std::to_string(height));
  fs::path avi = stem;
  fs::path raw = stem;
  avi += ".avi";
  raw += ".rgb";
  if (!fs::exists(avi) || !fs::exists(raw)) return std::nullopt;
  return Clip{AviVideoFrames(ReadBytes(avi)), ReadBytes(raw)};
}

// Pixels of `picture` that differ from frame `index` of the reference.
int Differences(const VideoFrame& picture, const Bytes& reference, std::size_t index) {
  const std::size_t frameBytes = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3;
  int different = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::size_t at = index * frameBytes + (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) * 3;
      const std::uint32_t expected = PackRgb(reference[at], reference[at + 1], reference[at + 2]);
      if (picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)] != expected) ++different;
    }
  }
  return different;
}

template <typename Decoder>
void ExpectSameAsFfmpeg(const std::string& codec, int width, int height) {
  const std::optional<Clip> clip = LoadClip(codec, width, height);
  ASSERT_TRUE(clip) << "no " << codec << " clip of " << width << " x " << height << " was made";
  const std::size_t frameBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
  ASSERT_EQ(clip->chunks.size(), clip->reference.size() / frameBytes);
  ASSERT_GE(clip->chunks.size(), 30u);
  Decoder decoder(width, height);
  for (std::size_t index = 0; index < clip->chunks.size(); ++index) {
    ASSERT_TRUE(decoder.Decode(clip->chunks[index])) << codec << " frame " << index;
    ASSERT_EQ(Differences(decoder.picture(), clip->reference, index), 0) << codec << " frame " << index;
  }
}

TEST(VideoDecoders, CinepakFramesMatchFfmpeg) {
  ExpectSameAsFfmpeg<CinepakDecoder>("cinepak", 160, 120);
  ExpectSameAsFfmpeg<CinepakDecoder>("cinepak", 88, 60);
}

TEST(VideoDecoders, MsVideo1FramesMatchFfmpeg) { ExpectSameAsFfmpeg<MsVideo1Decoder>("msvideo1", 160, 120); }

// Every cut of every frame and frames of noise decode without reading
// outside the data (the sanitizers watch) and say when they were malformed.
template <typename Decoder>
void DecodeCutsAndNoise(const std::string& codec) {
  const std::optional<Clip> clip = LoadClip(codec, 64, 48);
  ASSERT_TRUE(clip) << "no " << codec << " clip of 64 x 48 was made";
  Decoder decoder(64, 48);
  int refused = 0;
  for (const Bytes& chunk : clip->chunks) {
    for (std::size_t length = 0; length < chunk.size(); length += 7) {
      if (!decoder.Decode(std::span(chunk.data(), length))) ++refused;
    }
  }
  EXPECT_GT(refused, 0);
  Bytes noise(4096);
  std::uint32_t state = 12345;
  for (int round = 0; round < 200; ++round) {
    for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 24);
    (void)decoder.Decode(noise);
  }
}

TEST(VideoDecoders, CutAndNoisyCinepakFramesAreRefusedSafely) { DecodeCutsAndNoise<CinepakDecoder>("cinepak"); }
TEST(VideoDecoders, CutAndNoisyMsVideo1FramesAreRefusedSafely) { DecodeCutsAndNoise<MsVideo1Decoder>("msvideo1"); }

}  // namespace
