#include "platform/win32/win32_dialog_host.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/dialog.h"
#include "platform/message_boxes.h"
#include "platform/win32/win32_dialog_class.h"
#include "platform/win32/win32_dialog_template.h"
#include "platform/win32/win32_event_guard.h"
#include "platform/win32/win32_popup_menu.h"
#include "platform/win32/win32_screen_scale.h"
#include "platform/win32/core/wide_path.h"

namespace {

// The classic dialog frame the programs size their windows by: 3 px at
// each side, a 19 px caption (and 3 px more at the top).
constexpr int kFrameWidth = 6;
constexpr int kFrameHeight = 3 + 19 + 3;

int ScreenPixels(int programPixels) { return static_cast<int>(std::lround(programPixels * ScreenScale())); }

std::uint32_t BackgroundColor() {
  const COLORREF color = ::GetSysColor(COLOR_BTNFACE);
  return (static_cast<std::uint32_t>(GetRValue(color)) << 16) | (static_cast<std::uint32_t>(GetGValue(color)) << 8) |
         GetBValue(color);
}

}  // namespace

Win32DialogHost::Win32DialogHost(const DialogTemplate* dialogTemplate, Win32DialogHost* parent,
                                 const ProgramResources& resources)
    : template_(dialogTemplate), resources_(resources), parent_(parent) {}

Win32DialogHost::~Win32DialogHost() {
  if (window_) ::DestroyWindow(window_);
}

int Win32DialogHost::RunModal(Dialog& dialog) {
  dialog_ = &dialog;
  initialised_ = false;
  result_.reset();
  windowOrigin_.reset();
  monitor_.reset();
  placement_ = WindowPlacement::TopLeft;
  HWND owner = parent_ ? parent_->window() : nullptr;
  const Win32DialogTemplate memoryTemplate(template_ ? *template_ : DialogTemplate{},
                                           DialogClassName(resources_.programIconId));
  // WM_INITDIALOG runs OnInitDialog before the call returns.
  HWND window = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr), memoryTemplate.get(), owner,
                                             &Win32DialogHost::DialogProcedure, reinterpret_cast<LPARAM>(this));
  if (window && !result_) {
    const bool ownerEnabled = owner && ::IsWindowEnabled(owner);
    if (ownerEnabled) ::EnableWindow(owner, FALSE);
    if (owner && !windowOrigin_) CenterOver(owner);
    ::ShowWindow(window, SW_SHOW);
    ::SetForegroundWindow(window);
    ::UpdateWindow(window);
    RunLoop();
    // The owner is enabled before this window goes, so that the system
    // hands the activation back to it rather than to another program.
    if (ownerEnabled) ::EnableWindow(owner, TRUE);
    ::ShowWindow(window, SW_HIDE);
  }
  if (window) ::DestroyWindow(window);
  window_ = nullptr;
  dialog_ = nullptr;
  return result_.value_or(kIdCancel);
}

// A dialog of a dialog goes over the middle of its owner, unless it placed
// itself.
void Win32DialogHost::CenterOver(HWND owner) {
  RECT ownerRect{};
  RECT own{};
  if (!::GetWindowRect(owner, &ownerRect) || !::GetWindowRect(window_, &own)) return;
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  ::SetWindowPos(window_, nullptr, (ownerRect.left + ownerRect.right - width) / 2,
                 (ownerRect.top + ownerRect.bottom - height) / 2, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32DialogHost::RunLoop() {
  while (!result_) {
    MSG message;
    const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
    if (got == -1) break;
    if (got == 0) {
      // A quit request is for the outermost loop: handed on.
      ::PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (DeliverKey(message)) continue;
    if (window_ && ::IsDialogMessageW(window_, &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

void Win32DialogHost::EndDialog(int result) {
  result_ = result;
  // Wakes the loop, which looks at the result after each message.
  if (window_) ::PostMessageW(window_, WM_NULL, 0, 0);
}

Rect Win32DialogHost::GetClientRect() { return Rect{0, 0, clientWidth_, clientHeight_}; }

void Win32DialogHost::MoveWindow(int x, int y, int width, int height, bool repaint) {
  clientWidth_ = std::max(width - kFrameWidth, 0);
  clientHeight_ = std::max(height - kFrameHeight, 0);
  windowOrigin_ = POINT{ScreenPixels(x), ScreenPixels(y)};
  Layout();
  if (repaint) InvalidateRect(true);
}

void Win32DialogHost::Layout() {
  dc_.Resize(clientWidth_, clientHeight_, BackgroundColor());
  if (!window_) return;
  if (monitor_) {
    Cover(*monitor_);
    return;
  }
  const ClientMapping mapping = ClientMapping::Window(clientWidth_, clientHeight_, ScreenScale());
  dc_.SetMapping(mapping);
  if (!windowOrigin_) return;
  if (keepOnScreen_) {
    PlaceOnScreen(mapping.WindowSide(clientWidth_), mapping.WindowSide(clientHeight_));
    return;
  }
  RECT outer{0, 0, mapping.WindowSide(clientWidth_), mapping.WindowSide(clientHeight_)};
  const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_STYLE));
  const auto extendedStyle = static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_EXSTYLE));
  ::AdjustWindowRectEx(&outer, style, FALSE, extendedStyle);
  ::SetWindowPos(window_, nullptr, windowOrigin_->x, windowOrigin_->y, outer.right - outer.left,
                 outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32DialogHost::PlaceOnScreen(int fullWidth, int fullHeight) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!::GetMonitorInfoW(::MonitorFromPoint(*windowOrigin_, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& work = monitor.rcWork;
  auto style = static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_STYLE)) & ~static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL);
  const auto extendedStyle = static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_EXSTYLE));
  RECT frame{0, 0, 0, 0};
  ::AdjustWindowRectEx(&frame, style, FALSE, extendedStyle);
  const int frameWidth = frame.right - frame.left;
  const int frameHeight = frame.bottom - frame.top;
  // A scroll bar one way takes room from the other, which may then need
  // one too.
  bool across = false;
  bool down = false;
  int viewWidth = fullWidth;
  int viewHeight = fullHeight;
  for (int pass = 0; pass < 2; ++pass) {
    viewWidth = std::min(fullWidth, static_cast<int>(work.right - work.left) - frameWidth -
                                        (down ? ::GetSystemMetrics(SM_CXVSCROLL) : 0));
    viewHeight = std::min(fullHeight, static_cast<int>(work.bottom - work.top) - frameHeight -
                                          (across ? ::GetSystemMetrics(SM_CYHSCROLL) : 0));
    across = viewWidth < fullWidth;
    down = viewHeight < fullHeight;
  }
  viewWidth = std::max(viewWidth, 1);
  viewHeight = std::max(viewHeight, 1);
  if (across) style |= WS_HSCROLL;
  if (down) style |= WS_VSCROLL;
  ::SetWindowLongPtrW(window_, GWL_STYLE, static_cast<LONG_PTR>(style));
  const int outerWidth = viewWidth + frameWidth + (down ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
  const int outerHeight = viewHeight + frameHeight + (across ? ::GetSystemMetrics(SM_CYHSCROLL) : 0);
  // Moved in so that the caption shows.
  const int x = std::clamp(static_cast<int>(windowOrigin_->x), static_cast<int>(work.left),
                           std::max(static_cast<int>(work.left), static_cast<int>(work.right) - outerWidth));
  const int y = std::clamp(static_cast<int>(windowOrigin_->y), static_cast<int>(work.top),
                           std::max(static_cast<int>(work.top), static_cast<int>(work.bottom) - outerHeight));
  scrollRange_ = SIZE{fullWidth - viewWidth, fullHeight - viewHeight};
  scroll_ = POINT{std::clamp(static_cast<int>(scroll_.x), 0, static_cast<int>(scrollRange_.cx)),
                  std::clamp(static_cast<int>(scroll_.y), 0, static_cast<int>(scrollRange_.cy))};
  ::SetWindowPos(window_, nullptr, x, y, outerWidth, outerHeight, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  for (const auto& [bar, full, view, at] : {std::tuple{SB_HORZ, fullWidth, viewWidth, scroll_.x},
                                            std::tuple{SB_VERT, fullHeight, viewHeight, scroll_.y}}) {
    SCROLLINFO bars{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, full - 1, static_cast<UINT>(view),
                    static_cast<int>(at), 0};
    ::SetScrollInfo(window_, bar, &bars, TRUE);
  }
  ShowScrolled();
}

void Win32DialogHost::ShowScrolled() {
  dc_.SetMapping(ClientMapping::Scrolled(clientWidth_, clientHeight_, ScreenScale(),
                                         Point{static_cast<int>(scroll_.x), static_cast<int>(scroll_.y)}));
}

bool Win32DialogHost::Scroll(int bar, int request, int wheelLines) {
  // A line is a few pixels of the screen; a page what the window shows.
  constexpr int kLine = 16;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  if (!keepOnScreen_ || !::GetScrollInfo(window_, bar, &info)) return false;
  const long range = bar == SB_HORZ ? scrollRange_.cx : scrollRange_.cy;
  long& at = bar == SB_HORZ ? scroll_.x : scroll_.y;
  long wanted = at;
  switch (request) {
    case SB_LINEUP: wanted -= kLine; break;
    case SB_LINEDOWN: wanted += kLine; break;
    case SB_PAGEUP: wanted -= static_cast<long>(info.nPage); break;
    case SB_PAGEDOWN: wanted += static_cast<long>(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: wanted = info.nTrackPos; break;
    case SB_TOP: wanted = 0; break;
    case SB_BOTTOM: wanted = range; break;
    default: wanted += static_cast<long>(wheelLines) * kLine; break;
  }
  wanted = std::clamp(wanted, 0L, range);
  if (wanted == at) return false;
  at = wanted;
  info.fMask = SIF_POS;
  info.nPos = static_cast<int>(at);
  ::SetScrollInfo(window_, bar, &info, TRUE);
  ShowScrolled();
  // The picture is painted anew at its new place, as after any uncovering.
  ::InvalidateRect(window_, nullptr, TRUE);
  return true;
}

void Win32DialogHost::SetWindowPlacement(WindowPlacement placement) {
  placement_ = placement;
  if (placement == WindowPlacement::TopLeft || !window_) return;
  POINT pointer{};
  ::GetCursorPos(&pointer);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!::GetMonitorInfoW(::MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST), &info)) return;
  const RECT& area = info.rcMonitor;
  if (placement == WindowPlacement::Center) {
    RECT outer{};
    ::GetWindowRect(window_, &outer);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    windowOrigin_ = POINT{area.left + (area.right - area.left - width) / 2, area.top + (area.bottom - area.top - height) / 2};
    ::SetWindowPos(window_, nullptr, windowOrigin_->x, windowOrigin_->y, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    return;
  }
  monitor_ = area;
  // Frameless: no caption, no border, nothing but the client area.
  const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_STYLE));
  const DWORD frameless = (style & ~static_cast<DWORD>(WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX |
                                                       WS_MAXIMIZEBOX | DS_MODALFRAME)) |
                          WS_POPUP;
  ::SetWindowLongPtrW(window_, GWL_STYLE, static_cast<LONG_PTR>(frameless));
  const auto extendedStyle = static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_EXSTYLE));
  ::SetWindowLongPtrW(window_, GWL_EXSTYLE,
                      static_cast<LONG_PTR>(extendedStyle & ~static_cast<DWORD>(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE |
                                                                                   WS_EX_CLIENTEDGE)));
  Cover(area);
}

void Win32DialogHost::Cover(const RECT& monitor) {
  const int width = monitor.right - monitor.left;
  const int height = monitor.bottom - monitor.top;
  dc_.SetMapping(ClientMapping::Covering(clientWidth_, clientHeight_, width, height, ScreenScale(),
                                         placement_ == WindowPlacement::FullScreenScaled));
  ::SetWindowPos(window_, HWND_TOP, monitor.left, monitor.top, width, height, SWP_FRAMECHANGED | SWP_NOACTIVATE);
  ::InvalidateRect(window_, nullptr, TRUE);
}

void Win32DialogHost::SetClientTargets(const ClientTargets& targets) {
  targets_ = targets;
  focusedTarget_ = -1;
  if (window_) accessibility_.TargetsChanged();
}

void Win32DialogHost::FocusClientTarget(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= targets_.size()) return;
  focusedTarget_ = index;
  if (window_) accessibility_.TargetFocused(index);
}

std::optional<RECT> Win32DialogHost::TargetOnScreen(int index) const {
  if (!window_ || index < 0 || static_cast<std::size_t>(index) >= targets_.size()) return std::nullopt;
  const Rect& target = targets_[static_cast<std::size_t>(index)].rect;
  const Rect inClient{std::max(target.left, 0), std::max(target.top, 0), std::min(target.right, clientWidth_),
                      std::min(target.bottom, clientHeight_)};
  if (inClient.right <= inClient.left || inClient.bottom <= inClient.top) return std::nullopt;
  const Rect shown = dc_.mapping().ToWindowCovering(inClient);
  RECT onScreen{shown.left, shown.top, shown.right, shown.bottom};
  ::MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&onScreen), 2);
  return onScreen;
}

void Win32DialogHost::SetCaption(const std::string& text) {
  if (window_) ::SetWindowTextW(window_, WidePath(text).c_str());
}

void Win32DialogHost::InvalidateRect(bool erase) {
  if (window_) ::InvalidateRect(window_, nullptr, erase ? TRUE : FALSE);
}

void Win32DialogHost::PostClose() {
  if (window_) ::PostMessageW(window_, WM_CLOSE, 0, 0);
}

void Win32DialogHost::SetTimer(int id, unsigned milliseconds) {
  if (window_) ::SetTimer(window_, static_cast<UINT_PTR>(id), std::max(milliseconds, 1u), nullptr);
}

void Win32DialogHost::KillTimer(int id) {
  if (window_) ::KillTimer(window_, static_cast<UINT_PTR>(id));
}

HICON Win32DialogHost::Icon(bool big) {
  const int side = ::GetSystemMetrics(big ? SM_CXICON : SM_CXSMICON);
  return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resources_.programIconId),
                                         IMAGE_ICON, side, side, LR_SHARED));
}

void Win32DialogHost::SetIcon(int iconId, bool big) {
  if (!window_ || iconId != resources_.programIconId) return;
  ::SendMessageW(window_, WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(Icon(big)));
}

bool Win32DialogHost::IsIconic() { return window_ && ::IsIconic(window_); }

void Win32DialogHost::DrawIcon(int x, int y) {
  if (!paintDC_) return;
  ::SendMessageW(window_, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(paintDC_), 0);
  ::DrawIcon(paintDC_, x, y, Icon(true));
}

int Win32DialogHost::TrackPopupMenu(int menuId, int submenu, Point screenPoint,
                                    const std::vector<MenuItemState>& states) {
  return RunPopupMenu(window_, resources_.menuResource(menuId), submenu,
                      Point{ScreenPixels(screenPoint.x), ScreenPixels(screenPoint.y)}, states);
}
