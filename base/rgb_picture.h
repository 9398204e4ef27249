#pragma once
#include <cstdint>
#include <vector>

// A picture as plain pixels: rows from the top, each pixel 0x00RRGGBB.
// What a picture of another format is decoded into, to be stored as a BMP.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // width * height

  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};
