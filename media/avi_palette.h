#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// 8-bit palette video in AVI files: the colour table that the video
// stream's format chunk carries after its bitmap header, and the frames'
// table indexes turned into pixels.
using VideoPalette = std::array<std::uint32_t, 256>;  // 0x00RRGGBB; unused entries black

// The palette of the first video stream of 1 to 8 bits per pixel, read
// from the start of an AVI file (its header list); none when the bytes are
// no AVI, its first such stream has no table, or the header lies beyond
// the bytes given. Every chunk is checked to lie inside its list.
std::optional<VideoPalette> ReadAviVideoPalette(std::span<const std::uint8_t> fileStart);

// Rows of 8-bit indexes, each `sourceStride` bytes apart, as 32-bit pixels
// `targetStride` words apart.
void ExpandPaletteRows(const std::uint8_t* indexes, std::size_t sourceStride, int width, int height,
                       const VideoPalette& palette, std::uint32_t* target, std::size_t targetStride);
