// readBitmapFile on arbitrary bytes, then the header queries, the palette
// and blits of arbitrary rectangles into a small fixed surface. A blit may
// write only inside its rectangle, inside the surface and inside the
// picture; every other pixel, and the padding at the end of each surface
// row, must keep its sentinel.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/dib_image.h"
#include "common/image_painting.h"
#include "fuzz/fuzz_input.h"
#include "tests/support/memory_dc.h"

namespace {

constexpr int kWidth = 61;
constexpr int kHeight = 45;
constexpr int kStride = 64;  // a few pixels of padding after every row
constexpr std::uint32_t kSentinel = 0x5a5a5a5a;

// The columns or rows [begin, end) of low..high that a blit may write.
struct Span {
  int begin = 0;
  int end = 0;
};

Span Clip(std::int64_t low, std::int64_t high, std::int64_t limit) {
  const std::int64_t begin = std::clamp<std::int64_t>(low, 0, limit);
  const std::int64_t end = std::clamp<std::int64_t>(high, begin, limit);
  return Span{static_cast<int>(begin), static_cast<int>(end)};
}

bool Untouched(const std::uint32_t* pixels, int count) {
  static const std::vector<std::uint32_t> sentinels(kStride, kSentinel);
  return count <= 0 || std::memcmp(pixels, sentinels.data(), static_cast<std::size_t>(count) * 4) == 0;
}

void CheckBlit(MemoryDC& dc, const Rect& rect, const DibImage& image, const Palette* palette) {
  dc.Fill(kSentinel);
  const int width = pixelWidth(image);
  const int height = pixelHeight(image);
  if (blitImageRegion(dc, rect, &image, height, palette) < 0) __builtin_trap();

  // Inside the rectangle, the surface and the picture; rows stored
  // top-down (negative height) are the implementer's choice.
  const Span columns = Clip(rect.left, std::min<std::int64_t>(rect.right, width), kWidth);
  const Span rows = Clip(rect.top, height < 0 ? std::int64_t{rect.bottom} : std::min<std::int64_t>(rect.bottom, height),
                         kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const std::uint32_t* row = dc.Row(y);
    const bool inside = y >= rows.begin && y < rows.end && columns.begin < columns.end;
    if (!inside) {
      if (!Untouched(row, kStride)) __builtin_trap();
      continue;
    }
    if (!Untouched(row, columns.begin) || !Untouched(row + columns.end, kStride - columns.end)) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const BitmapCase input = ReadBitmapInput(data, size);
  const Expected<DibImage, BitmapProblem> image = readBitmapFile(MemoryBytes(input.file));
  static MemoryDC dc(kWidth, kHeight, kStride);  // padding after every row
  if (!image) {
    for (const Rect& rect : input.rects)
      if (blitImageRegion(dc, rect, nullptr, 0, nullptr) != 0) __builtin_trap();
    return 0;
  }

  // The block is never longer than the file or than its header needs; it
  // holds the file's bytes after the file header, and zeros past its end.
  if (image->size() > input.file.size() || image->size() > NeededBlockBytes(image->header())) __builtin_trap();
  for (std::size_t i = 0; i < image->size(); ++i)
    if (image->data()[i] != (14 + i < input.file.size() ? input.file[14 + i] : 0)) __builtin_trap();

  const std::uint16_t colors = colorCount(*image);
  (void)colorTableSize(*image);
  (void)pixelData(*image);
  Palette palette;
  const bool hasPalette = createPaletteFromDib(&*image, palette);
  if (hasPalette && palette.entries.size() != colors) __builtin_trap();

  for (const Rect& rect : input.rects) CheckBlit(dc, rect, *image, hasPalette ? &palette : nullptr);
  return 0;
}
