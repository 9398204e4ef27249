#pragma once
#include <cstdint>

#include "base/pixel_surface.h"

// The part of a context's surface that one blit may write: already clipped
// to the rectangle asked for, the surface and the picture. Stored rows are
// counted in the order the file keeps them.
struct PaintWindow {
  PixelSurface surface;
  std::int64_t left = 0;
  std::int64_t top = 0;
  std::int64_t right = 0;
  std::int64_t bottom = 0;
  bool bottomUp = true;
  // Client row of stored row 0 when the rows are stored bottom-up.
  std::int64_t firstRowY = 0;

  std::int64_t clientRow(std::int64_t storedRow) const { return bottomUp ? firstRowY - storedRow : storedRow; }
  std::int64_t storedRow(std::int64_t clientY) const { return bottomUp ? firstRowY - clientY : clientY; }
  bool empty() const { return left >= right || top >= bottom; }
  std::uint32_t* pixel(std::int64_t x, std::int64_t y) const { return surface.pixels + y * surface.stride + x; }
};
