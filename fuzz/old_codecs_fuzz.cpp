// The Cinepak, Microsoft Video 1 and uncompressed-row decoders on arbitrary
// frames (fuzz/fuzz_input.h, video input), decoded one over the other: the
// choice byte picks the decoder and, for uncompressed rows, their bit count
// and order (OldCodecChoice). Nothing may be read or written outside the
// data and the picture (the sanitizers watch), and the picture keeps its
// size.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "media/cinepak_decoder.h"
#include "media/msvideo1_decoder.h"
#include "media/raw_video_decoder.h"

namespace {

VideoPalette GreyPalette() {
  VideoPalette palette{};
  for (std::uint32_t index = 0; index < palette.size(); ++index) palette[index] = index * 0x010101u;
  return palette;
}

template <typename Decoder>
void DecodeFrames(Decoder& decoder, const VideoCase& input) {
  for (const std::vector<std::uint8_t>& frame : input.frames) (void)decoder.Decode(frame);
  const std::size_t pixels = static_cast<std::size_t>(input.width) * static_cast<std::size_t>(input.height);
  if (decoder.picture().pixels.size() != pixels) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const VideoCase input = ReadVideoInput(data, size);
  const OldCodecChoice choice = ReadOldCodecChoice(input.choice);
  switch (choice.codec) {
    case OldCodec::Cinepak: {
      CinepakDecoder decoder(input.width, input.height);
      DecodeFrames(decoder, input);
      break;
    }
    case OldCodec::MsVideo1: {
      MsVideo1Decoder decoder(input.width, input.height);
      DecodeFrames(decoder, input);
      break;
    }
    case OldCodec::Rows: {
      RawVideoDecoder decoder(input.width, input.height, choice.bitCount, choice.topDown, GreyPalette());
      DecodeFrames(decoder, input);
      break;
    }
  }
  return 0;
}
