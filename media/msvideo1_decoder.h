#pragma once
#include <cstdint>
#include <span>

#include "media/decode_problem.h"
#include "media/video_frame.h"

// Microsoft Video 1 ("MSVC", "CRAM") in its 16-bit form: 4x4 blocks from the
// bottom of the picture up, each of one colour, of two colours chosen per
// pixel, of two colours per 2x2 quarter, or skipped (kept from the last
// frame). Colours are RGB 5-5-5. The format as described publicly:
// https://wiki.multimedia.cx/index.php/Microsoft_Video_1
class MsVideo1Decoder {
 public:
  // A size IsDecodableFrameSize refuses makes no picture: every frame is
  // refused.
  MsVideo1Decoder(int width, int height);

  // Decodes one frame over the last one; refused when the data ends before
  // every block is accounted for, and the blocks decoded so far stay.
  [[nodiscard]] DecodeResult Decode(std::span<const std::uint8_t> frame);

  const VideoFrame& picture() const { return picture_; }

 private:
  void PaintBlock(int blockX, int blockRow, const std::uint32_t (&colors)[8], std::uint32_t flags, bool eightColors);

  VideoFrame picture_;
};
