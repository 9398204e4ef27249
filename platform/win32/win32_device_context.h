#pragma once
#include <windows.h>

#include <cstdint>
#include <map>
#include <vector>

#include "base/device_context.h"
#include "platform/win32/win32_client_mapping.h"

// The header of a 32-bit top-down DIB of width x height, the surface's
// layout.
BITMAPINFO TopDownInfo(int width, int height);

// The one client-area context of a dialog host. Its surface is a 32-bit
// top-down DIB section of the client area's size (0xffRRGGBB is the
// section's blue, green, red, unused byte order); a flush shows a
// rectangle of it on the window's own device context (its class has
// CS_OWNDC, so a palette selected stays selected) with SetDIBitsToDevice,
// or StretchDIBits where the window shows its client area scaled.
// Palettes are the system's logical palettes, made once per palette object
// with CreatePalette. It outlives the windows it is attached to; without a
// window flushes go nowhere and selections are only remembered.
class Win32DeviceContext : public DeviceContext {
 public:
  Win32DeviceContext();
  ~Win32DeviceContext() override;
  Win32DeviceContext(const Win32DeviceContext&) = delete;
  Win32DeviceContext& operator=(const Win32DeviceContext&) = delete;

  std::uint32_t Handle() const override { return handle_; }
  std::optional<const Palette*> SelectPalette(const Palette* palette, bool forceBackground) override;
  int RealizePalette() override;
  PixelSurface Surface() override;
  void Flush(const Rect& rect) override;
  void DrawTextInBox(const Rect& box, const std::string& text, std::uint32_t textColor, std::uint32_t backColor) override;

  // The window shown on (null: none) and where its client area lies in it.
  void Attach(HWND window);
  void SetMapping(const ClientMapping& mapping) { mapping_ = mapping; }
  const ClientMapping& mapping() const { return mapping_; }
  // The client area's size in the programs' pixels; what the surface held
  // stays where it overlaps, the rest is `background` (0xRRGGBB).
  void Resize(int width, int height, std::uint32_t background);

 private:
  struct MadePalette {
    std::vector<PaletteEntry> entries;
    HPALETTE handle = nullptr;
  };
  HPALETTE HandleOf(const Palette* palette);
  void CreateSection();
  void ReleaseSection();
  HFONT TextFont();

  std::uint32_t handle_;
  HWND window_ = nullptr;
  HDC windowDC_ = nullptr;
  ClientMapping mapping_;
  const Palette* selected_ = nullptr;
  std::map<const Palette*, MadePalette> palettes_;
  int width_ = 0;
  int height_ = 0;
  std::uint32_t background_ = 0;
  HDC memoryDC_ = nullptr;
  HBITMAP section_ = nullptr;
  HGDIOBJ previousBitmap_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
  HFONT textFont_ = nullptr;  // the window's font at the surface's scale
};
