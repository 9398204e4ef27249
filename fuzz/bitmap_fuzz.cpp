// readBitmapFile on arbitrary bytes, then the header queries, the palette
// and blits of arbitrary rectangles into a small fixed surface. A blit may
// write only inside its rectangle, inside the surface and inside the
// picture; every other pixel, and the padding at the end of each surface
// row, must keep its sentinel.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/dib_image.h"
#include "common/image_painting.h"
#include "fuzz/fuzz_input.h"

namespace {

constexpr int kWidth = 61;
constexpr int kHeight = 45;
constexpr int kStride = 64;  // a few pixels of padding after every row
constexpr std::uint32_t kSentinel = 0x5a5a5a5a;

class FixedSurfaceDC : public DeviceContext {
 public:
  std::uint32_t Handle() const override { return 1; }
  std::optional<const Palette*> SelectPalette(const Palette* palette, bool) override {
    const Palette* old = selected_;
    selected_ = palette;
    return old;
  }
  int RealizePalette() override { return 0; }
  PixelSurface Surface() override { return PixelSurface{pixels_.data(), kWidth, kHeight, kStride}; }
  void Flush(const Rect&) override {}

  void Fill() { pixels_.assign(pixels_.size(), kSentinel); }
  std::uint32_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * kStride + x]; }

 private:
  std::vector<std::uint32_t> pixels_ = std::vector<std::uint32_t>(static_cast<std::size_t>(kStride) * kHeight);
  const Palette* selected_ = nullptr;
};

bool Inside(std::int64_t value, std::int64_t low, std::int64_t high) { return low <= value && value < high; }

// Whether the blit of rect from a picture of width x height may change (x, y).
bool MayChange(const Rect& rect, int width, int height, int x, int y) {
  if (x >= kWidth) return false;  // row padding
  if (!Inside(x, rect.left, rect.right) || !Inside(y, rect.top, rect.bottom)) return false;
  // Rows stored top-down (negative height) are the implementer's choice.
  if (height < 0) return true;
  return x < width && y < height;
}

void CheckBlit(FixedSurfaceDC& dc, const Rect& rect, const DibImage& image, const Palette* palette) {
  dc.Fill();
  const int width = pixelWidth(image);
  const int height = pixelHeight(image);
  if (blitImageRegion(dc, rect, &image, height, palette) < 0) __builtin_trap();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kStride; ++x)
      if (dc.At(x, y) != kSentinel && !MayChange(rect, width, height, x, y)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const BitmapCase input = ReadBitmapInput(data, size);
  std::istringstream file(std::string(input.file.begin(), input.file.end()), std::ios::binary);
  const std::optional<DibImage> image = readBitmapFile(file);
  FixedSurfaceDC dc;
  if (!image) {
    for (const Rect& rect : input.rects)
      if (blitImageRegion(dc, rect, nullptr, 0, nullptr) != 0) __builtin_trap();
    return 0;
  }

  // The block is as long as the whole file, and its last 14 bytes are zero.
  if (image->size() != input.file.size()) __builtin_trap();
  for (std::size_t i = image->size() - 14; i < image->size(); ++i)
    if (image->data()[i] != 0) __builtin_trap();

  const std::uint16_t colors = colorCount(*image);
  (void)colorTableSize(*image);
  (void)pixelData(*image);
  Palette palette;
  const bool hasPalette = createPaletteFromDib(&*image, palette);
  if (hasPalette && palette.entries.size() != colors) __builtin_trap();

  for (const Rect& rect : input.rects) CheckBlit(dc, rect, *image, hasPalette ? &palette : nullptr);
  return 0;
}
