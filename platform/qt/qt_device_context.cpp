#include "platform/qt/qt_device_context.h"

#include "platform/qt/qt_dialog_window.h"

namespace {
// Numbers that identify contexts in the debug log; never 0.
std::uint32_t nextHandle = 0x100;
}  // namespace

QtDeviceContext::QtDeviceContext() : handle_(nextHandle++) {}

std::optional<const Palette*> QtDeviceContext::SelectPalette(const Palette* palette, bool) {
  const Palette* previous = selected_;
  selected_ = palette;
  return previous;
}

int QtDeviceContext::RealizePalette() { return 0; }

PixelSurface QtDeviceContext::Surface() { return window_ ? window_->Surface() : PixelSurface{}; }

void QtDeviceContext::Flush(const Rect& rect) {
  if (window_) window_->ShowSurfaceRect(rect);
}

void QtDeviceContext::DrawTextInBox(const Rect& box, const std::string& text, std::uint32_t textColor,
                               std::uint32_t backColor) {
  if (window_) window_->DrawSurfaceText(box, text, textColor, backColor);
}
