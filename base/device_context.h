#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "base/geometry.h"
#include "base/palette.h"
#include "base/pixel_surface.h"

// A device context of a window's client area. Painters write straight into
// its surface and then flush the rectangle they wrote, so nothing is copied
// twice and nothing is scaled.
class DeviceContext {
 public:
  virtual ~DeviceContext() = default;

  // The number that identifies this context (the debug log prints it).
  virtual std::uint32_t Handle() const = 0;

  // Selects a palette (nullptr: the stock default palette). Returns the
  // palette selected before, which may be nullptr for the default one, or no
  // value when the selection failed.
  virtual std::optional<const Palette*> SelectPalette(const Palette* palette, bool forceBackground) = 0;
  // Maps the selected palette into the system palette; returns how many
  // system palette entries changed (0 on a true-colour display).
  virtual int RealizePalette() = 0;

  // The client area's pixels; valid until the window is resized.
  virtual PixelSurface Surface() = 0;
  // Shows what was written into the surface inside rect.
  virtual void Flush(const Rect& rect) = 0;
  // Writes text (the platform's byte text) in the window's font from the
  // top left of box, clipped to it: letters in textColor on a fill of
  // backColor just behind them (both 0xRRGGBB), then shows it.
  virtual void DrawTextInBox(const Rect& box, const std::string& text, std::uint32_t textColor,
                        std::uint32_t backColor) = 0;
};
