#pragma once
#include <cstdint>
#include <span>

#include "media/video_frame.h"

// Motion JPEG: every frame a JPEG picture of its own, decoded by the
// system's image decoder (Windows Imaging Component), the standard Huffman
// tables put in where a frame leaves them out (media/jpeg_tables.h).
class JpegFrameDecoder {
 public:
  JpegFrameDecoder(int width, int height);

  // Decodes one frame. False, leaving the last picture, when the system
  // cannot decode it. A picture of another size than the stream's fills
  // the top left of the frame, cut to it.
  [[nodiscard]] bool Decode(std::span<const std::uint8_t> frame);

  const VideoFrame& picture() const { return picture_; }

 private:
  VideoFrame picture_;
};
