#pragma once
#include <cstdint>

#include "base/device_context.h"
#include "base/geometry.h"
#include "common/dib_image.h"

// Copies the picture's pixels under rect to the same rectangle of the
// context's surface, unscaled: picture pixel (x, y) counted from the top
// left lands on client pixel (x, y). Parts of rect outside the picture or
// the surface stay untouched; nothing outside the block is read. Returns
// the number of scan lines drawn, 0 on failure. height maps rows stored
// bottom-up as the platform's copy does (stored row s shows at client row
// height - 1 - s), so callers pass the picture's pixel height. The palette,
// when given, is selected in the background around the copy.
int blitImageRegion(DeviceContext& dc, const Rect& rect, const DibImage* image, int height,
                    const Palette* palette);

// An outline on the rectangle's own border pixels (left, top, right - 1,
// bottom - 1; corners in either order), in dashes of kOutlineDash black
// and white pixels, so that it shows on light and dark pictures alike.
// Nothing inside or outside the border is touched.
constexpr int kOutlineDash = 3;
void DrawOutline(DeviceContext& dc, const Rect& rect);
// The colour of the outline's pixel at (x, y) counted from its top left.
std::uint32_t OutlinePixel(std::int64_t x, std::int64_t y);

// The selected hotspot: its outline, and around it a band of
// kSelectionFrameWidth solid rings, white then black, so that it stands out
// from the other outlines on light and dark pictures alike.
constexpr int kSelectionFrameWidth = 2;
void DrawSelectionFrame(DeviceContext& dc, const Rect& rect);

// A selection handle: a square reaching kHandleReach pixels to every side
// of center, black border, white inside.
constexpr int kHandleReach = 2;
void DrawHandle(DeviceContext& dc, Point center);
