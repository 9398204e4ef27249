// The 8-bit Microsoft RLE decoder on arbitrary frames (fuzz/fuzz_input.h,
// video input; the choice byte is unused), decoded one over the other:
// runs, literal stretches and moves anywhere, past every edge. Nothing may
// be read or written outside the data and the picture (the sanitizers
// watch), the picture keeps its size and holds only palette colours.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "media/msrle_decoder.h"

namespace {

// Distinct colours with the top byte clear, none of them black.
VideoPalette Palette() {
  VideoPalette palette{};
  for (std::uint32_t index = 0; index < palette.size(); ++index) palette[index] = 0x100000u + index;
  return palette;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const VideoCase input = ReadVideoInput(data, size);
  static const VideoPalette palette = Palette();
  MsRleDecoder decoder(input.width, input.height, palette);
  for (const std::vector<std::uint8_t>& frame : input.frames) (void)decoder.Decode(frame);
  const std::vector<std::uint32_t>& pixels = decoder.picture().pixels;
  if (pixels.size() != static_cast<std::size_t>(input.width) * static_cast<std::size_t>(input.height)) __builtin_trap();
  // A pixel no frame reached is black; every other one is a palette entry.
  for (const std::uint32_t pixel : pixels)
    if (pixel != 0 && (pixel < palette.front() || pixel > palette.back())) __builtin_trap();
  return 0;
}
