#pragma once
// A device context whose surface is plain memory and whose flushes show
// nothing: for measuring and probing the painter without a window or a
// recording of every call.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/device_context.h"

class MemoryDC : public DeviceContext {
 public:
  // stride: pixels from one row to the next; more than width leaves padding
  // after every row, where a blit must never write.
  MemoryDC(int width, int height, int stride = 0)
      : width_(width), height_(height), stride_(stride > width ? stride : width),
        pixels_(static_cast<std::size_t>(stride_) * height) {}

  std::uint32_t Handle() const override { return 1; }
  std::optional<const Palette*> SelectPalette(const Palette* palette, bool) override {
    const Palette* previous = selected_;
    selected_ = palette;
    return previous;
  }
  int RealizePalette() override { return 0; }
  PixelSurface Surface() override { return {pixels_.data(), width_, height_, stride_}; }
  void Flush(const Rect&) override {}
  // Nothing here measures or probes text.
  void DrawTextInBox(const Rect&, const std::string&, std::uint32_t, std::uint32_t) override {}

  // Every pixel, padding included, and the palette selection reset.
  void Fill(std::uint32_t value) {
    pixels_.assign(pixels_.size(), value);
    selected_ = nullptr;
  }
  const std::uint32_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * stride_; }
  std::uint32_t Pixel(int x, int y) const { return Row(y)[x]; }

 private:
  int width_;
  int height_;
  int stride_;
  std::vector<std::uint32_t> pixels_;
  const Palette* selected_ = nullptr;
};
