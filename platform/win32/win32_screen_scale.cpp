#include "platform/win32/win32_screen_scale.h"

#include <windows.h>

namespace {
constexpr int kClassicDotsPerInch = 96;
}

double ScreenScale() {
  static const double scale = [] {
    HDC screen = ::GetDC(nullptr);
    const int dotsPerInch = screen ? ::GetDeviceCaps(screen, LOGPIXELSX) : kClassicDotsPerInch;
    if (screen) ::ReleaseDC(nullptr, screen);
    return dotsPerInch > 0 ? static_cast<double>(dotsPerInch) / kClassicDotsPerInch : 1.0;
  }();
  return scale;
}
