#include "platform/win32/win32_device_context.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/win32/core/wide_path.h"
#include "platform/win32/win32_screen_scale.h"

namespace {

// Larger client areas come only from a damaged picture header; the surface
// is capped so that such a size cannot exhaust memory.
constexpr int kLargestClientSide = 8192;
// Palettes made and not selected are let go beyond this many.
constexpr std::size_t kKeptPalettes = 200;

// Numbers that identify contexts in the debug log; never 0.
std::uint32_t nextHandle = 0x100;

COLORREF ColorOf(std::uint32_t rgb) {
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

HPALETTE MakePalette(const Palette& palette) {
  if (palette.entries.empty() || palette.entries.size() > 0xFFFF) return nullptr;
  std::vector<std::uint8_t> block(sizeof(LOGPALETTE) + palette.entries.size() * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = palette.version;
  logical->palNumEntries = static_cast<WORD>(palette.entries.size());
  for (std::size_t index = 0; index < palette.entries.size(); ++index) {
    const PaletteEntry& entry = palette.entries[index];
    logical->palPalEntry[index] = PALETTEENTRY{entry.red, entry.green, entry.blue, entry.flags};
  }
  return ::CreatePalette(logical);
}

Rect Clipped(const Rect& rect, int width, int height) {
  return Rect{std::clamp(rect.left, 0, width), std::clamp(rect.top, 0, height), std::clamp(rect.right, 0, width),
              std::clamp(rect.bottom, 0, height)};
}

bool IsEmpty(const Rect& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

}  // namespace

Win32DeviceContext::Win32DeviceContext() : handle_(nextHandle++) {}

Win32DeviceContext::~Win32DeviceContext() {
  Attach(nullptr);
  ReleaseSection();
  for (auto& [palette, made] : palettes_) ::DeleteObject(made.handle);
}

void Win32DeviceContext::Attach(HWND window) {
  if (windowDC_) {
    // The stock palette goes back in, so that ours can be deleted.
    ::SelectPalette(windowDC_, static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)), TRUE);
    ::ReleaseDC(window_, windowDC_);
  }
  if (textFont_) {
    if (memoryDC_) ::SelectObject(memoryDC_, ::GetStockObject(SYSTEM_FONT));
    ::DeleteObject(textFont_);
    textFont_ = nullptr;
  }
  window_ = window;
  windowDC_ = window ? ::GetDC(window) : nullptr;
  selected_ = nullptr;
}

HPALETTE Win32DeviceContext::HandleOf(const Palette* palette) {
  // Keyed by the object, checked by its entries: a palette object freed and
  // another made at the same place must not show the old colours.
  auto found = palettes_.find(palette);
  if (found != palettes_.end() && found->second.entries == palette->entries) return found->second.handle;
  if (found != palettes_.end()) {
    if (selected_ == palette && windowDC_)
      ::SelectPalette(windowDC_, static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)), TRUE);
    ::DeleteObject(found->second.handle);
    palettes_.erase(found);
  }
  if (palettes_.size() >= kKeptPalettes) {
    for (auto it = palettes_.begin(); it != palettes_.end();) {
      if (it->first == selected_) {
        ++it;
        continue;
      }
      ::DeleteObject(it->second.handle);
      it = palettes_.erase(it);
    }
  }
  HPALETTE handle = MakePalette(*palette);
  if (handle) palettes_[palette] = MadePalette{palette->entries, handle};
  return handle;
}

std::optional<const Palette*> Win32DeviceContext::SelectPalette(const Palette* palette, bool forceBackground) {
  const Palette* previous = selected_;
  if (windowDC_) {
    HPALETTE handle = palette ? HandleOf(palette) : static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE));
    if (!handle || !::SelectPalette(windowDC_, handle, forceBackground ? TRUE : FALSE)) return std::nullopt;
  }
  selected_ = palette;
  return previous;
}

int Win32DeviceContext::RealizePalette() {
  if (!windowDC_) return 0;
  const UINT changed = ::RealizePalette(windowDC_);
  return changed == GDI_ERROR ? 0 : static_cast<int>(changed);
}

void Win32DeviceContext::Resize(int width, int height, std::uint32_t background) {
  width = std::clamp(width, 0, kLargestClientSide);
  height = std::clamp(height, 0, kLargestClientSide);
  background_ = background;
  if (width == width_ && height == height_) return;
  if (!pixels_) {
    width_ = width;
    height_ = height;
    return;
  }
  std::vector<std::uint32_t> kept(pixels_, pixels_ + static_cast<std::size_t>(width_) * height_);
  const int oldWidth = width_;
  const int keptWidth = std::min(width, width_);
  const int keptHeight = std::min(height, height_);
  ReleaseSection();
  width_ = width;
  height_ = height;
  CreateSection();
  if (!pixels_) return;
  for (int row = 0; row < keptHeight; ++row)
    std::memcpy(pixels_ + static_cast<std::size_t>(row) * width_, kept.data() + static_cast<std::size_t>(row) * oldWidth,
                static_cast<std::size_t>(keptWidth) * sizeof(std::uint32_t));
}

void Win32DeviceContext::CreateSection() {
  if (width_ <= 0 || height_ <= 0) return;
  const BITMAPINFO info = TopDownInfo(width_, height_);
  memoryDC_ = ::CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  section_ = memoryDC_ ? ::CreateDIBSection(memoryDC_, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  if (!section_ || !bits) {
    ReleaseSection();
    return;
  }
  previousBitmap_ = ::SelectObject(memoryDC_, section_);
  pixels_ = static_cast<std::uint32_t*>(bits);
  std::fill(pixels_, pixels_ + static_cast<std::size_t>(width_) * height_, background_ | 0xFF000000u);
}

void Win32DeviceContext::ReleaseSection() {
  if (memoryDC_) {
    if (previousBitmap_) ::SelectObject(memoryDC_, previousBitmap_);
    ::SelectObject(memoryDC_, ::GetStockObject(SYSTEM_FONT));
    ::DeleteDC(memoryDC_);
  }
  if (section_) ::DeleteObject(section_);
  memoryDC_ = nullptr;
  section_ = nullptr;
  previousBitmap_ = nullptr;
  pixels_ = nullptr;
}

PixelSurface Win32DeviceContext::Surface() {
  if (!pixels_) CreateSection();
  if (!pixels_) return PixelSurface{};
  // Text drawn by GDI must have reached the section before it is read.
  ::GdiFlush();
  return PixelSurface{pixels_, width_, height_, width_};
}

void Win32DeviceContext::Flush(const Rect& rect) {
  const Rect clipped = Clipped(rect, width_, height_);
  if (IsEmpty(clipped) || !pixels_ || !windowDC_) return;
  ::GdiFlush();
  const Rect area = mapping_.ClientArea();
  const Rect shown = mapping_.ToWindowCovering(clipped);
  const BITMAPINFO info = TopDownInfo(width_, height_);
  // The whole surface is handed over and the window clipped to the
  // rectangle: each window pixel then shows the same surface pixel
  // whichever rectangle is flushed, also where scaling rounds.
  const int saved = ::SaveDC(windowDC_);
  ::IntersectClipRect(windowDC_, shown.left, shown.top, shown.right, shown.bottom);
  if (mapping_.scale() == 1.0) {
    ::SetDIBitsToDevice(windowDC_, area.left, area.top, static_cast<DWORD>(width_), static_cast<DWORD>(height_), 0, 0,
                        0, static_cast<UINT>(height_), pixels_, &info, DIB_RGB_COLORS);
  } else {
    ::SetStretchBltMode(windowDC_, COLORONCOLOR);
    ::StretchDIBits(windowDC_, area.left, area.top, area.right - area.left, area.bottom - area.top, 0, 0, width_,
                    height_, pixels_, &info, DIB_RGB_COLORS, SRCCOPY);
  }
  ::RestoreDC(windowDC_, saved);
}

HFONT Win32DeviceContext::TextFont() {
  if (textFont_) return textFont_;
  auto windowFont = window_ ? reinterpret_cast<HFONT>(::SendMessageW(window_, WM_GETFONT, 0, 0)) : nullptr;
  if (!windowFont) windowFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  LOGFONTW font{};
  if (!::GetObjectW(windowFont, sizeof font, &font)) return nullptr;
  // The window's font is made for the screen's resolution; the surface is
  // in the programs' pixels, of which a window shows one per screen pixel
  // at 96 dpi.
  font.lfHeight = static_cast<LONG>(std::lround(font.lfHeight / ScreenScale()));
  font.lfWidth = static_cast<LONG>(std::lround(font.lfWidth / ScreenScale()));
  textFont_ = ::CreateFontIndirectW(&font);
  return textFont_;
}

void Win32DeviceContext::DrawTextInBox(const Rect& box, const std::string& text, std::uint32_t textColor,
                                       std::uint32_t backColor) {
  if (text.empty() || !Surface().pixels) return;
  const Rect clipped = Clipped(box, width_, height_);
  if (IsEmpty(clipped)) return;
  HFONT font = TextFont();
  if (font) ::SelectObject(memoryDC_, font);
  ::SetTextColor(memoryDC_, ColorOf(textColor));
  ::SetBkColor(memoryDC_, ColorOf(backColor));
  ::SetBkMode(memoryDC_, OPAQUE);
  RECT area{clipped.left, clipped.top, clipped.right, clipped.bottom};
  const std::wstring wide = WidePath(text);
  ::DrawTextW(memoryDC_, wide.c_str(), static_cast<int>(wide.size()), &area,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  ::GdiFlush();
  // GDI leaves the unused byte 0; the surface's pixels carry 0xff there.
  for (int row = clipped.top; row < clipped.bottom; ++row)
    for (int column = clipped.left; column < clipped.right; ++column)
      pixels_[static_cast<std::size_t>(row) * width_ + column] |= 0xFF000000u;
  Flush(clipped);
}

BITMAPINFO TopDownInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}
