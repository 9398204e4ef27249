#include "common/image_painting.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "base/byte_reader.h"
#include "common/dib_header.h"
#include "common/dib_rle.h"
#include "common/dib_rows.h"
#include "common/paint_window.h"

namespace {

constexpr std::uint32_t kBlack = 0xff000000u;
constexpr std::uint32_t kWhite = 0xffffffffu;

// The window of the surface that a paint of rect from this picture may
// write; empty when nothing is to be drawn. height maps bottom-up rows as
// the platform's copy does: stored row s shows at client row height - 1 - s.
PaintWindow WindowFor(const DibHeader& header, const PixelSurface& surface, const Rect& rect, int height) {
  PaintWindow window;
  window.surface = surface;
  window.bottomUp = header.height > 0;
  const std::int64_t rows = std::abs(std::int64_t{header.height});
  window.firstRowY = std::int64_t{height} - 1;
  window.left = std::max<std::int64_t>(rect.left, 0);
  window.right = std::min<std::int64_t>({rect.right, header.width, surface.width});
  window.top = std::max<std::int64_t>(rect.top, 0);
  window.bottom = std::min<std::int64_t>(rect.bottom, surface.height);
  if (window.bottomUp) {
    window.top = std::max(window.top, window.firstRowY - (rows - 1));
    window.bottom = std::min(window.bottom, window.firstRowY + 1);
  } else {
    window.bottom = std::min(window.bottom, rows);
  }
  return window;
}

// Decodes the picture's pixels under rect into the surface; returns the
// number of rows it covered, 0 when there is nothing it can paint.
int PaintPicture(DeviceContext& dc, const Rect& rect, const DibImage& image, int height) {
  const ByteReader block(image.bytes());
  const DibHeader& header = image.header();
  if (PaintProblem(header) || !block.holds(0, header.headerSize) || header.width <= 0 || header.height == 0) return 0;
  // Run-length rows always run bottom-up; a top-down one is no valid picture.
  if (IsRunLength(header) && header.height < 0) return 0;
  const PixelColors* colors = image.colors();
  if (!colors) return 0;

  const PixelSurface surface = dc.Surface();
  if (!surface.pixels) return 0;
  const PaintWindow window = WindowFor(header, surface, rect, height);
  if (window.empty()) return 0;

  if (IsRunLength(header))
    PaintRunLengthRows(header, block, image.runLengthIndex(), *colors, window);
  else
    PaintUncompressedRows(header, block, *colors, window);
  const Rect written{static_cast<std::int32_t>(window.left), static_cast<std::int32_t>(window.top),
                     static_cast<std::int32_t>(window.right), static_cast<std::int32_t>(window.bottom)};
  dc.Flush(written);
  return written.bottom - written.top;
}

}  // namespace

int blitImageRegion(DeviceContext& dc, const Rect& rect, const DibImage* image, int height, const Palette* palette) {
  if (!image) return 0;
  // Selected in the background and not realised: the caller realised the
  // slot's palette in the foreground already.
  std::optional<const Palette*> previous;
  if (palette) previous = dc.SelectPalette(palette, true);
  const int lines = PaintPicture(dc, rect, *image, height);
  if (palette && previous) dc.SelectPalette(*previous, true);
  return lines;
}

std::uint32_t OutlinePixel(std::int64_t x, std::int64_t y) {
  return ((x + y) / kOutlineDash) % 2 == 0 ? kBlack : kWhite;
}

namespace {

// Writes the rectangle's border pixels (corners in either order) that lie
// on the surface, each in the colour pixelAt gives for it counted from the
// rectangle's top left, and shows them.
template <typename PixelAt>
void DrawBorder(DeviceContext& dc, const Rect& rect, PixelAt pixelAt) {
  const std::int64_t left = std::min(rect.left, rect.right);
  const std::int64_t right = std::max(rect.left, rect.right);
  const std::int64_t top = std::min(rect.top, rect.bottom);
  const std::int64_t bottom = std::max(rect.top, rect.bottom);
  const PixelSurface surface = dc.Surface();
  const std::int64_t clipLeft = std::max<std::int64_t>(left, 0);
  const std::int64_t clipRight = std::min<std::int64_t>(right, surface.width);
  const std::int64_t clipTop = std::max<std::int64_t>(top, 0);
  const std::int64_t clipBottom = std::min<std::int64_t>(bottom, surface.height);
  if (!surface.pixels || clipLeft >= clipRight || clipTop >= clipBottom) return;

  const auto put = [&](std::int64_t x, std::int64_t y) {
    if (x >= clipLeft && x < clipRight && y >= clipTop && y < clipBottom)
      surface.pixels[y * surface.stride + x] = pixelAt(x - left, y - top);
  };
  for (std::int64_t x = clipLeft; x < clipRight; ++x) {
    put(x, top);
    put(x, bottom - 1);
  }
  for (std::int64_t y = clipTop; y < clipBottom; ++y) {
    put(left, y);
    put(right - 1, y);
  }
  dc.Flush(Rect{static_cast<std::int32_t>(clipLeft), static_cast<std::int32_t>(clipTop),
                static_cast<std::int32_t>(clipRight), static_cast<std::int32_t>(clipBottom)});
}

// The rectangle grown by `by` pixels on every side, its corners sorted and
// kept inside the 32-bit range.
Rect Grown(const Rect& rect, int by) {
  const auto clamp = [](std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
  };
  return Rect{clamp(std::int64_t{std::min(rect.left, rect.right)} - by),
              clamp(std::int64_t{std::min(rect.top, rect.bottom)} - by),
              clamp(std::int64_t{std::max(rect.left, rect.right)} + by),
              clamp(std::int64_t{std::max(rect.top, rect.bottom)} + by)};
}

}  // namespace

void DrawOutline(DeviceContext& dc, const Rect& rect) { DrawBorder(dc, rect, OutlinePixel); }

void DrawSelectionFrame(DeviceContext& dc, const Rect& rect) {
  DrawOutline(dc, rect);
  for (int ring = 1; ring <= kSelectionFrameWidth; ++ring) {
    const std::uint32_t color = ring % 2 == 1 ? kWhite : kBlack;
    DrawBorder(dc, Grown(rect, ring), [color](std::int64_t, std::int64_t) { return color; });
  }
}

void DrawHandle(DeviceContext& dc, Point center) {
  const PixelSurface surface = dc.Surface();
  const std::int64_t left = std::max<std::int64_t>(std::int64_t{center.x} - kHandleReach, 0);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{center.x} + kHandleReach + 1, surface.width);
  const std::int64_t top = std::max<std::int64_t>(std::int64_t{center.y} - kHandleReach, 0);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{center.y} + kHandleReach + 1, surface.height);
  if (!surface.pixels || left >= right || top >= bottom) return;
  for (std::int64_t y = top; y < bottom; ++y)
    for (std::int64_t x = left; x < right; ++x) {
      const bool edge = x == center.x - kHandleReach || x == center.x + kHandleReach ||
                        y == center.y - kHandleReach || y == center.y + kHandleReach;
      surface.pixels[y * surface.stride + x] = edge ? kBlack : kWhite;
    }
  dc.Flush(Rect{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(right),
                static_cast<std::int32_t>(bottom)});
}
