// What the video decoders say about a frame they do not decode whole, and
// the largest frame size they make a picture of.
#include "media/decode_problem.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "media/cinepak_decoder.h"
#include "media/msrle_decoder.h"
#include "media/msvideo1_decoder.h"
#include "media/raw_video_decoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One decoder made for a stated size, behind one shape for the tables.
struct Made {
  std::function<DecodeResult(const Bytes&)> decode;
  std::function<const VideoFrame&()> picture;
};

template <typename Decoder>
Made Hold(std::shared_ptr<Decoder> decoder) {
  return {[decoder](const Bytes& frame) { return decoder->Decode(frame); },
          [decoder]() -> const VideoFrame& { return decoder->picture(); }};
}

struct Kind {
  const char* name;
  std::function<Made(int width, int height)> make;
};

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"Cinepak", [](int w, int h) { return Hold(std::make_shared<CinepakDecoder>(w, h)); }},
      {"Microsoft Video 1", [](int w, int h) { return Hold(std::make_shared<MsVideo1Decoder>(w, h)); }},
      {"Microsoft RLE", [](int w, int h) { return Hold(std::make_shared<MsRleDecoder>(w, h, VideoPalette{})); }},
      {"uncompressed", [](int w, int h) { return Hold(std::make_shared<RawVideoDecoder>(w, h, 24, false, VideoPalette{})); }},
  };
  return kinds;
}

// A size beyond the limit makes no picture at all: had a decoder allocated
// the sizes of 2^30 or INT_MAX a side first, it would have asked for
// exabytes and failed, and a side of 4097 would have left pixels behind.
TEST(VideoDecodeLimits, AFrameSizeBeyondTheLimitIsRefusedBeforeAnyAllocation) {
  struct Size {
    int width;
    int height;
  };
  const std::vector<Size> refused = {{kLargestVideoSide + 1, 1}, {1, kLargestVideoSide + 1}, {1 << 30, 1 << 30},
                                     {INT_MAX, INT_MAX},         {0, 16},                    {16, -4}};
  for (const Kind& kind : Kinds()) {
    for (const Size& size : refused) {
      SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(size.width) + " x " + std::to_string(size.height));
      const Made made = kind.make(size.width, size.height);
      EXPECT_TRUE(made.picture().pixels.empty());
      EXPECT_EQ(made.decode(Bytes(64, 0)).problem(), DecodeProblem::FrameSizeOutOfRange);
      EXPECT_TRUE(made.picture().pixels.empty());
    }
    SCOPED_TRACE(kind.name);
    const Made largest = kind.make(kLargestVideoSide, 4);
    EXPECT_EQ(largest.picture().pixels.size(), static_cast<std::size_t>(kLargestVideoSide) * 4);
  }
}

// Malformed frames of each decoder, each with the reason it gives; the
// Microsoft RLE and uncompressed decoders' own tests hold theirs.
TEST(VideoDecodeProblems, MalformedFramesSayWhy) {
  struct Case {
    const char* what;
    std::function<DecodeResult()> decode;
    DecodeProblem problem;
  };
  // A Cinepak frame header of 10 bytes with the strip count at its end.
  const auto cinepak = [](std::uint8_t strips, const Bytes& rest) {
    Bytes frame = {0, 0, 0, 0, 0, 16, 0, 16, 0, strips};
    frame.insert(frame.end(), rest.begin(), rest.end());
    return [frame] { return CinepakDecoder(16, 16).Decode(frame); };
  };
  const Bytes stripHeader = {0x10, 0, 0, 12, 0, 0, 0, 0, 0, 16, 0, 16};  // 12 bytes, 16 rows
  Bytes stripWithTinyChunk = stripHeader;
  stripWithTinyChunk[3] = 16;
  stripWithTinyChunk.insert(stripWithTinyChunk.end(), {0x20, 0, 0, 2});  // a codebook chunk "2 bytes" long
  Bytes stripCutInVectors = stripHeader;
  stripCutInVectors[3] = 16;
  stripCutInVectors.insert(stripCutInVectors.end(), {0x32, 0, 0, 4});  // V1 vectors, none stored
  const std::vector<Case> cases = {
      {"Cinepak: shorter than its frame header", [] { return CinepakDecoder(16, 16).Decode(Bytes(9, 0)); },
       DecodeProblem::DataEnds},
      {"Cinepak: 33 strips", cinepak(33, {}), DecodeProblem::TooManyStrips},
      {"Cinepak: a strip header cut short", cinepak(1, Bytes(11, 0)), DecodeProblem::DataEnds},
      {"Cinepak: a strip of 4 bytes", cinepak(1, {0x10, 0, 0, 4, 0, 0, 0, 0, 0, 16, 0, 16}), DecodeProblem::SizeBelowHeader},
      {"Cinepak: a chunk of 2 bytes", cinepak(1, stripWithTinyChunk), DecodeProblem::SizeBelowHeader},
      {"Cinepak: vectors cut short", cinepak(1, stripCutInVectors), DecodeProblem::DataEnds},
      {"Microsoft Video 1: no blocks at all", [] { return MsVideo1Decoder(8, 8).Decode({}); }, DecodeProblem::DataEnds},
      {"Microsoft Video 1: colours cut short", [] { return MsVideo1Decoder(8, 8).Decode(Bytes{0x00, 0x10, 1, 2}); },
       DecodeProblem::DataEnds},
  };
  for (const Case& c : cases) EXPECT_EQ(c.decode().problem(), c.problem) << c.what;
  // The frames above differ from a whole one only in their faults.
  EXPECT_TRUE(cinepak(0, {})());
  Bytes wholeStrip = stripHeader;
  wholeStrip[3] = 16;
  wholeStrip.insert(wholeStrip.end(), {0x20, 0, 0, 4});  // an empty codebook
  EXPECT_TRUE(cinepak(1, wholeStrip)());
}

TEST(VideoDecodeProblems, EveryReasonHasATextOfItsOwn) {
  std::set<std::string> texts;
  for (const DecodeProblem problem : {DecodeProblem::FrameSizeOutOfRange, DecodeProblem::UnknownRowFormat,
                                      DecodeProblem::DataEnds, DecodeProblem::TooManyStrips,
                                      DecodeProblem::SizeBelowHeader}) {
    const std::string text = DecodeProblemText(problem);
    EXPECT_FALSE(text.empty());
    texts.insert(text);
  }
  EXPECT_EQ(texts.size(), 5u);
  EXPECT_NE(DecodeProblemText(DecodeProblem::FrameSizeOutOfRange).find(std::to_string(kLargestVideoSide)),
            std::string::npos);
}

}  // namespace
