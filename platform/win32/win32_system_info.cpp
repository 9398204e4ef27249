#include "platform/win32/win32_system_info.h"

#include <windows.h>

#include <cmath>
#include <vector>

#include "platform/win32/win32_screen_scale.h"
#include "platform/win32/core/wide_path.h"

namespace {
// The longest path the system hands out.
constexpr DWORD kPathRoom = 32768;
}  // namespace

// The edge and menu bar are the classic frame's, which the window host
// takes a window's outer size by (the client area is what counts); the
// icon is the system's own, in the programs' pixels.
int Win32SystemInfo::GetSystemMetrics(int index) {
  switch (index) {
    case kMetricEdgeHeight:
      return 2;
    case kMetricMenuHeight:
      return 19;
    default:
      return static_cast<int>(std::lround(::GetSystemMetrics(index) / ScreenScale()));
  }
}

std::string Win32SystemInfo::ModuleFileName() {
  std::vector<wchar_t> path(kPathRoom, L'\0');
  const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), kPathRoom);
  if (length == 0 || length >= kPathRoom) return {};
  return Utf8FromWide(std::wstring_view(path.data(), length));
}

Rect Win32SystemInfo::DesktopRect() {
  RECT desktop{};
  if (!::GetWindowRect(::GetDesktopWindow(), &desktop)) return Rect{};
  const double scale = ScreenScale();
  return Rect{static_cast<int>(std::lround(desktop.left / scale)), static_cast<int>(std::lround(desktop.top / scale)),
              static_cast<int>(std::lround(desktop.right / scale)), static_cast<int>(std::lround(desktop.bottom / scale))};
}
