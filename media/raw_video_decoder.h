#pragma once
#include <cstdint>
#include <span>

#include "media/avi_palette.h"
#include "media/decode_problem.h"
#include "media/video_frame.h"

// Uncompressed frames as AVI files store them: rows of 8-bit palette
// indexes, of RGB 5-5-5, of blue-green-red or of blue-green-red-unused
// pixels, each row padded to a multiple of four bytes, from the bottom of
// the picture up unless the stream stores them top-down, as bitmaps store
// them: https://learn.microsoft.com/en-us/windows/win32/api/wingdi/ns-wingdi-bitmapinfoheader
class RawVideoDecoder {
 public:
  // bitCount 8, 16, 24 or 32; with any other, or a size
  // IsDecodableFrameSize refuses, every frame is refused.
  RawVideoDecoder(int width, int height, int bitCount, bool topDown, const VideoPalette& palette);

  // Takes one frame; refused, leaving the last picture, when the frame is
  // shorter than its rows (a dropped frame of no bytes included).
  [[nodiscard]] DecodeResult Decode(std::span<const std::uint8_t> frame);

  const VideoFrame& picture() const { return picture_; }

  // The bytes a row of `width` pixels of `bitCount` bits takes in the file.
  static std::size_t RowBytes(int width, int bitCount);

 private:
  void DecodeRow(const std::uint8_t* row, std::uint32_t* out) const;

  VideoFrame picture_;
  int bitCount_;
  bool topDown_;
  VideoPalette palette_;
};
