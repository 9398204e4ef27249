// The Cinepak and Microsoft Video 1 decoders on arbitrary frames: the first
// two bytes choose the codec and the picture size, the rest is cut into
// frames decoded one over the other. Nothing may be read or written
// outside the data and the picture (the sanitizers watch).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "media/cinepak_decoder.h"
#include "media/msvideo1_decoder.h"

namespace {

template <typename Decoder>
void DecodeFrames(int width, int height, std::span<const std::uint8_t> data) {
  Decoder decoder(width, height);
  // Frames of up to 4 KB, each preceded by one byte of its length in 16s.
  while (!data.empty()) {
    const std::size_t length = std::min<std::size_t>(std::size_t{data[0]} * 16 + 15, data.size() - 1);
    (void)decoder.Decode(data.subspan(1, length));
    data = data.subspan(1 + length);
  }
  if (decoder.picture().pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int width = 1 + (data[1] & 0x3F);
  const int height = 1 + ((data[0] >> 1) & 0x3F);
  const std::span<const std::uint8_t> frames(data + 2, size - 2);
  if (data[0] & 1)
    DecodeFrames<MsVideo1Decoder>(width, height, frames);
  else
    DecodeFrames<CinepakDecoder>(width, height, frames);
  return 0;
}
