#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "media/decode_problem.h"
#include "media/video_frame.h"

// Cinepak ("cvid"), as old clips in AVI files carry it. Frames are split
// into horizontal strips, each with two codebooks of 2x2 colour cells that
// later frames update in part; blocks of 4x4 pixels are painted from one
// cell scaled up (V1), from four cells (V4), or kept from the last frame.
// The format as described publicly: https://wiki.multimedia.cx/index.php/Cinepak
class CinepakDecoder {
 public:
  // A size IsDecodableFrameSize refuses makes no picture: every frame is
  // refused.
  CinepakDecoder(int width, int height);

  // Decodes one frame over the last one; what was decoded before a fault
  // stays in the picture.
  [[nodiscard]] DecodeResult Decode(std::span<const std::uint8_t> frame);

  // The picture as last decoded, `width` x `height`.
  const VideoFrame& picture() const { return picture_; }

 private:
  using Cell = std::array<std::uint32_t, 4>;  // top left, top right, bottom left, bottom right
  struct Strip {
    std::array<Cell, 256> v1{};
    std::array<Cell, 256> v4{};
  };

  static void ReadCodebook(std::array<Cell, 256>& codebook, std::uint8_t chunkId, std::span<const std::uint8_t> data);
  DecodeResult ReadVectors(const Strip& strip, std::uint8_t chunkId, int top, int bottom,
                           std::span<const std::uint8_t> data);
  DecodeResult DecodeStrip(Strip& strip, int top, int bottom, std::span<const std::uint8_t> data);
  void PaintBlock(int x, int y, const Cell& topLeft, const Cell& topRight, const Cell& bottomLeft,
                  const Cell& bottomRight);

  VideoFrame picture_;
  VideoFrame padded_;  // whole 4x4 blocks
  std::vector<Strip> strips_;
};
