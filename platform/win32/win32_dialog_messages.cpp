// The window messages of a dialog host's window, turned into the dialog's
// handlers.
#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "platform/dialog.h"
#include "platform/message_boxes.h"
#include "platform/win32/win32_dialog_host.h"
#include "platform/win32/win32_event_guard.h"
#include "platform/win32/win32_screen_scale.h"

namespace {

// The keys the programs take (platform/keys.h): letters, function keys,
// Tab, Enter, Esc, Space, the arrows and Delete. The system's key codes
// are the programs' own.
bool IsProgramKey(int key) {
  if (key >= 'A' && key <= 'Z') return true;
  if (key >= VK_F1 && key <= VK_F12) return true;
  switch (key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_SPACE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DELETE:
      return true;
    default:
      return false;
  }
}

bool IsPushButton(HWND control) {
  wchar_t name[16] = {};
  ::GetClassNameW(control, name, 16);
  if (::lstrcmpiW(name, L"Button") != 0) return false;
  const auto type = static_cast<DWORD>(::GetWindowLongPtrW(control, GWL_STYLE)) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

bool IsOpenList(HWND control) {
  wchar_t name[16] = {};
  ::GetClassNameW(control, name, 16);
  return ::lstrcmpiW(name, L"ComboBox") == 0 && ::SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0);
}

}  // namespace

template <typename Handler>
void Win32DialogHost::Deliver(const char* what, Handler&& handler) {
  if (!dialog_) return;
  Dialog& dialog = *dialog_;
  CallGuarded(what, [&] { handler(dialog); });
}

// Positions over the black border of a full-screen window lie outside the
// client area, where no pointer message goes, as outside a window.
template <typename Handler>
void Win32DialogHost::DeliverPointer(LPARAM position, Handler&& handler) {
  const std::optional<Point> point = dc_.mapping().ToClient(Point{GET_X_LPARAM(position), GET_Y_LPARAM(position)});
  if (!point) return;
  Deliver("pointer", [&](Dialog& dialog) { handler(dialog, *point); });
}

INT_PTR CALLBACK Win32DialogHost::DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrW(window, DWLP_USER, lParam);
    return reinterpret_cast<Win32DialogHost*>(lParam)->InitDialog(window);
  }
  auto* host = reinterpret_cast<Win32DialogHost*>(::GetWindowLongPtrW(window, DWLP_USER));
  return host ? host->HandleMessage(message, wParam, lParam) : FALSE;
}

INT_PTR Win32DialogHost::InitDialog(HWND window) {
  window_ = window;
  dc_.Attach(window);
  controls_.Attach(window);
  RECT client{};
  ::GetClientRect(window, &client);
  clientWidth_ = static_cast<int>(std::lround(client.right / ScreenScale()));
  clientHeight_ = static_cast<int>(std::lround(client.bottom / ScreenScale()));
  Layout();
  initialised_ = true;
  bool defaultFocus = true;
  Deliver("init dialog", [&](Dialog& dialog) { defaultFocus = dialog.OnInitDialog(); });
  return defaultFocus ? TRUE : FALSE;
}

INT_PTR Win32DialogHost::Answer(LRESULT value) {
  ::SetWindowLongPtrW(window_, DWLP_MSGRESULT, value);
  return TRUE;
}

void Win32DialogHost::Command(int id) {
  Deliver("command", [id](Dialog& dialog) { dialog.ExecuteCommand(id); });
}

// Where the window shows no client pixel (the border of a full-screen
// window, or a pixel of rounding at the screen's scale): black full screen,
// the dialog's background otherwise.
void Win32DialogHost::EraseBorder(HDC target) {
  RECT client{};
  ::GetClientRect(window_, &client);
  const Rect area = dc_.mapping().ClientArea();
  const int saved = ::SaveDC(target);
  ::ExcludeClipRect(target, area.left, area.top, area.right, area.bottom);
  const int brush = dc_.mapping().covering() ? BLACK_BRUSH : -1;
  ::FillRect(target, &client,
             brush >= 0 ? static_cast<HBRUSH>(::GetStockObject(brush)) : ::GetSysColorBrush(COLOR_BTNFACE));
  ::RestoreDC(target, saved);
}

bool Win32DialogHost::OverClientTarget() {
  POINT pointer{};
  if (!::GetCursorPos(&pointer) || !::ScreenToClient(window_, &pointer)) return false;
  const std::optional<Point> point = dc_.mapping().ToClient(Point{pointer.x, pointer.y});
  return point && std::any_of(targets_.begin(), targets_.end(),
                              [&](const ClientTarget& target) { return PtInRect(target.rect, *point); });
}

bool Win32DialogHost::DeliverKey(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  if (!dialog_ || result_ || !window_) return false;
  const bool ownWindow = message.hwnd == window_;
  if (!ownWindow && !::IsChild(window_, message.hwnd)) return false;
  const int key = static_cast<int>(message.wParam);
  if (!IsProgramKey(key)) return false;
  // A control keeps its own keys; the dialog still sees the ones the
  // dialog manager would take (Tab, Enter, Esc) unless a list is open.
  if (!ownWindow && ((key != VK_TAB && key != VK_RETURN && key != VK_ESCAPE) || IsOpenList(message.hwnd)))
    return false;
  const KeyModifiers modifiers{.shift = ::GetKeyState(VK_SHIFT) < 0,
                               .control = ::GetKeyState(VK_CONTROL) < 0,
                               .alt = ::GetKeyState(VK_MENU) < 0};
  bool handled = false;
  Deliver("key down", [&](Dialog& dialog) { handled = dialog.OnKeyDown(key, modifiers); });
  return handled;
}

INT_PTR Win32DialogHost::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      if (!dialog_) return FALSE;
      EraseBorder(reinterpret_cast<HDC>(wParam));
      bool erased = false;
      Deliver("erase", [&](Dialog& dialog) { erased = dialog.OnEraseBkgnd(); });
      return erased ? Answer(TRUE) : FALSE;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      paintDC_ = ::BeginPaint(window_, &paint);
      Deliver("paint", [](Dialog& dialog) { dialog.OnPaint(); });
      paintDC_ = nullptr;
      ::EndPaint(window_, &paint);
      return Answer(0);
    }
    case WM_MOUSEMOVE:
      if (!trackingMouse_) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window_, 0};
        trackingMouse_ = ::TrackMouseEvent(&track) != FALSE;
      }
      DeliverPointer(lParam, [](Dialog& dialog, Point point) { dialog.OnMouseMove(point); });
      return Answer(0);
    case WM_MOUSELEAVE:
      trackingMouse_ = false;
      return Answer(0);
    case WM_LBUTTONDOWN:
      // The window keeps the pointer while the button is down, so a drag
      // beyond its edge still reaches it.
      ::SetCapture(window_);
      DeliverPointer(lParam, [](Dialog& dialog, Point point) { dialog.OnLButtonDown(point); });
      return Answer(0);
    case WM_LBUTTONDBLCLK:
      ::SetCapture(window_);
      DeliverPointer(lParam, [](Dialog& dialog, Point point) { dialog.OnLButtonDblClk(point); });
      return Answer(0);
    case WM_LBUTTONUP:
      if (::GetCapture() == window_) ::ReleaseCapture();
      DeliverPointer(lParam, [](Dialog& dialog, Point point) { dialog.OnLButtonUp(point); });
      return Answer(0);
    case WM_CONTEXTMENU: {
      // A child window's own menu (the video view's) is not the dialog's.
      const bool fromKeyboard = lParam == -1;
      if (reinterpret_cast<HWND>(wParam) != window_ && !fromKeyboard) return FALSE;
      POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (fromKeyboard) {
        screen = POINT{0, 0};
        ::ClientToScreen(window_, &screen);
      }
      const double scale = ScreenScale();
      const Point point{static_cast<int>(std::lround(screen.x / scale)), static_cast<int>(std::lround(screen.y / scale))};
      Deliver("context menu", [&](Dialog& dialog) { dialog.OnContextMenu(point); });
      return Answer(0);
    }
    case WM_ACTIVATE: {
      const auto state = static_cast<std::uint32_t>(LOWORD(wParam));
      Deliver("activate", [state](Dialog& dialog) { dialog.OnActivate(state); });
      // The dialog manager's own handling keeps the focus of the controls.
      return FALSE;
    }
    case WM_TIMER: {
      const int id = static_cast<int>(wParam);
      Deliver("timer", [id](Dialog& dialog) { dialog.OnTimer(id); });
      return Answer(0);
    }
    case WM_CLOSE:
      // The dialog decides; its OnClose ends the run or does not.
      if (!result_) Deliver("close", [](Dialog& dialog) { dialog.OnClose(); });
      return Answer(0);
    case WM_DESTROY:
      if (initialised_) Deliver("destroy", [](Dialog& dialog) { dialog.OnDestroy(); });
      initialised_ = false;
      accessibility_.Disconnect();
      dc_.Attach(nullptr);
      controls_.Attach(nullptr);
      trackingMouse_ = false;
      return Answer(0);
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      auto control = reinterpret_cast<HWND>(lParam);
      // Menus and accelerators, the dialog manager's Enter and Esc, and
      // push buttons; other controls' notifications are not commands.
      if ((!control && (code == 0 || code == 1)) || (code == BN_CLICKED && control && IsPushButton(control)))
        Command(id);
      return Answer(0);
    }
    case WM_QUERYNEWPALETTE: {
      bool realised = false;
      Deliver("palette", [&](Dialog& dialog) { realised = dialog.OnQueryNewPalette(); });
      return Answer(realised ? TRUE : FALSE);
    }
    case WM_PALETTECHANGED:
      // Another window changed the system palette: ours is realised again
      // (in the background now) and the picture repainted if colours moved.
      if (reinterpret_cast<HWND>(wParam) != window_)
        Deliver("palette", [](Dialog& dialog) { dialog.OnQueryNewPalette(); });
      return Answer(0);
    case WM_QUERYDRAGICON: {
      std::uintptr_t icon = 0;
      Deliver("drag icon", [&](Dialog& dialog) { icon = dialog.OnQueryDragIcon(); });
      // The programs answer with the icon's resource id.
      return icon != 0 && icon == static_cast<std::uintptr_t>(resources_.programIconId)
                 ? reinterpret_cast<INT_PTR>(Icon(true))
                 : 0;
    }
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) == window_ && LOWORD(lParam) == HTCLIENT && OverClientTarget()) {
        ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)));  // IDC_HAND
        return Answer(TRUE);
      }
      return FALSE;
    case WM_HSCROLL:
    case WM_VSCROLL:
      Scroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam), 0);
      return Answer(0);
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
      // Three lines a notch; the wheel turned away from the user scrolls
      // up, a tilt to the right scrolls right; Shift turns the wheel sideways.
      const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      const bool sideways = message == WM_MOUSEHWHEEL || (GET_KEYSTATE_WPARAM(wParam) & MK_SHIFT);
      const int lines = (message == WM_MOUSEHWHEEL ? notches : -notches) * 3;
      Scroll(sideways ? SB_HORZ : SB_VERT, -1, lines);
      return Answer(0);
    }
    case WM_GETOBJECT: {
      const LRESULT answer = accessibility_.Answer(wParam, lParam);
      return answer != 0 ? Answer(answer) : FALSE;
    }
    default:
      return FALSE;
  }
}
