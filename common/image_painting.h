#pragma once
#include "common/dib_image.h"
#include "platform/device_context.h"
#include "platform/geometry.h"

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

// The platform's Rectangle with the default pen and brush: a one-pixel
// black border around a white interior, corners (x1, y1) and (x2, y2).
void drawRectangle(DeviceContext& dc, int x1, int y1, int x2, int y2);
