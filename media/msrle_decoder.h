#pragma once
#include <cstdint>
#include <span>

#include "media/avi_palette.h"
#include "media/decode_problem.h"
#include "media/video_frame.h"

// Microsoft RLE in its 8-bit form: rows from the bottom of the picture up,
// runs of one palette index, literal stretches of indexes padded to an even
// length, and escapes that end a row, end the frame or move ahead; what a
// frame does not reach stays from the last frame. The codes are those of
// run-length bitmaps: https://learn.microsoft.com/en-us/windows/win32/gdi/bitmap-compression
class MsRleDecoder {
 public:
  // A size IsDecodableFrameSize refuses makes no picture: every frame is
  // refused.
  MsRleDecoder(int width, int height, const VideoPalette& palette);

  // Decodes one frame over the last one; refused when the data ends inside
  // a code or a literal stretch, and what was decoded before stays. Pixels
  // that would fall outside the picture are left out.
  [[nodiscard]] DecodeResult Decode(std::span<const std::uint8_t> frame);

  const VideoFrame& picture() const { return picture_; }

 private:
  void Put(std::int64_t x, std::int64_t row, std::span<const std::uint8_t> indexes);

  VideoFrame picture_;
  VideoPalette palette_;
};
