#pragma once
#include <cstddef>
#include <cstdint>

// A view of a window's pixels: 32-bit 0xffRRGGBB values, row by row from the
// top. It owns nothing; the device context that hands it out keeps the
// memory.
struct PixelSurface {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;  // in pixels
};
