#pragma once
#include <QPointer>
#include <cstdint>

#include "base/device_context.h"

class DialogWindow;

// The one client-area context of a dialog host. It outlives the windows it
// is attached to; without a window its surface is empty and flushes go
// nowhere. The display is true-colour: selecting a palette always works and
// realising it changes no system palette entry.
class QtDeviceContext : public DeviceContext {
 public:
  QtDeviceContext();

  std::uint32_t Handle() const override { return handle_; }
  std::optional<const Palette*> SelectPalette(const Palette* palette, bool forceBackground) override;
  int RealizePalette() override;
  PixelSurface Surface() override;
  void Flush(const Rect& rect) override;
  void DrawTextInBox(const Rect& box, const std::string& text, std::uint32_t textColor, std::uint32_t backColor) override;

  void Attach(DialogWindow* window) { window_ = window; }

 private:
  std::uint32_t handle_;
  const Palette* selected_ = nullptr;
  QPointer<DialogWindow> window_;
};
