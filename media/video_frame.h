#pragma once
#include <cstdint>
#include <vector>

// The widest and tallest frame a clip may have, the decoders' limit: a
// stated size beyond it is refused before anything is allocated for it, on
// every path a clip's frames take, so that a tiny file whose header claims
// a huge picture fails at once instead of taking the memory of a dozen
// such frames. A 32-bit frame of 1920 x 1920 is 14 MB.
constexpr int kLargestVideoSide = 1920;

// Whether a decoder makes a picture of a stream of this stated frame size.
constexpr bool IsDecodableFrameSize(long long width, long long height) {
  return width >= 1 && height >= 1 && width <= kLargestVideoSide && height <= kLargestVideoSide;
}

// A decoded video picture: rows top-down, one 32-bit word per pixel,
// 0x00RRGGBB (in memory on x86-64: blue, green, red, zero).
struct VideoFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // width * height

  void Resize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  }
  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

inline std::uint32_t PackRgb(int red, int green, int blue) {
  return (static_cast<std::uint32_t>(red) << 16) | (static_cast<std::uint32_t>(green) << 8) | static_cast<std::uint32_t>(blue);
}

// RGB 5-5-5 widened to 8 bits a channel by repeating the top bits.
inline std::uint32_t FromRgb555(std::uint32_t color) {
  const auto widen = [](std::uint32_t five) { return static_cast<int>((five << 3) | (five >> 2)); };
  return PackRgb(widen((color >> 10) & 0x1F), widen((color >> 5) & 0x1F), widen(color & 0x1F));
}
