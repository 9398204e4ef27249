#pragma once
#include <cstdint>
#include <optional>
#include <span>

// The picture size a JPEG image (a Motion JPEG frame) states in its frame
// header, read before anything is decoded; none when the bytes are no JPEG
// or end before a frame header.
struct JpegFrameSize {
  int width = 0;
  int height = 0;
};
[[nodiscard]] std::optional<JpegFrameSize> ReadJpegFrameSize(std::span<const std::uint8_t> image);
