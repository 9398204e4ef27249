#pragma once
#include <windows.h>

#include <optional>

#include "platform/dialog_host.h"
#include "platform/resource_types.h"
#include "platform/win32/win32_dialog_controls.h"
#include "platform/win32/win32_device_context.h"
#include "platform/win32/win32_hotspot_accessibility.h"

// A dialog's window on the Windows API, made from its template as an
// in-memory dialog template of the programs' own window class (CS_OWNDC,
// so the one client-area context keeps its palette; double clicks). A modal
// run creates the window hidden, lets WM_INITDIALOG run OnInitDialog, shows
// it with its owner disabled and runs its own message loop until EndDialog:
// keys go to the dialog's OnKeyDown before the dialog manager's own keys
// (Enter, Esc, Tab). Window messages become the dialog's handlers. The
// client area is in the programs' pixels, shown at the screen's scale, and
// in the full-screen placements in the middle of a frameless window
// covering the monitor (1:1 at that scale, or scaled to fit).
class Win32DialogHost : public DialogHost, private AccessibleTargets {
 public:
  // dialogTemplate null: an empty window. parent: the window this one is
  // modal over, or null.
  Win32DialogHost(const DialogTemplate* dialogTemplate, Win32DialogHost* parent, const ProgramResources& resources);
  ~Win32DialogHost() override;
  Win32DialogHost(const Win32DialogHost&) = delete;
  Win32DialogHost& operator=(const Win32DialogHost&) = delete;

  int RunModal(Dialog& dialog) override;
  void EndDialog(int result) override;
  DeviceContext& GetDC() override { return dc_; }
  Rect GetClientRect() override;
  void MoveWindow(int x, int y, int width, int height, bool repaint) override;
  void SetCaption(const std::string& text) override;
  void SetWindowPlacement(WindowPlacement placement) override;
  void KeepOnScreen() override { keepOnScreen_ = true; }
  void SetClientTargets(const ClientTargets& targets) override;
  void FocusClientTarget(int index) override;
  void InvalidateRect(bool erase) override;
  void PostClose() override;
  void SetTimer(int id, unsigned milliseconds) override;
  void KillTimer(int id) override;
  void SetIcon(int iconId, bool big) override;
  bool IsIconic() override;
  void DrawIcon(int x, int y) override;
  DialogControls& Controls() override { return controls_; }
  std::unique_ptr<VideoView> CreateVideoView(bool playBar) override;
  int TrackPopupMenu(int menuId, int submenu, Point screenPoint, const std::vector<MenuItemState>& states) override;

  HWND window() const override { return window_; }

 private:
  const ClientTargets& targets() const override { return targets_; }
  int focusedTarget() const override { return focusedTarget_; }
  std::optional<RECT> TargetOnScreen(int index) const override;

  static INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The messages of the window, in win32_dialog_messages.cpp.
  INT_PTR InitDialog(HWND window);
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Answer(LRESULT value);
  void Command(int id);
  void EraseBorder(HDC target);
  bool OverClientTarget();
  template <typename Handler>
  void Deliver(const char* what, Handler&& handler);
  template <typename Handler>
  void DeliverPointer(LPARAM position, Handler&& handler);
  // A key of the running loop's window for OnKeyDown; true when handled.
  bool DeliverKey(const MSG& message);
  void RunLoop();
  void CenterOver(HWND owner);
  // The client area's size changed, or where it is shown.
  void Layout();
  void Cover(const RECT& monitor);
  // Places a window that must stay on the work area: no larger than it,
  // with scroll bars for the rest of its client area.
  void PlaceOnScreen(int fullWidth, int fullHeight);
  // Scrolls by a scroll bar's message or the wheel; true when it moved.
  bool Scroll(int bar, int request, int wheelLines);
  void ShowScrolled();
  HICON Icon(bool big);

  const DialogTemplate* template_;
  ProgramResources resources_;
  Win32DialogHost* parent_;
  Win32DeviceContext dc_;
  Win32DialogControls controls_;
  HWND window_ = nullptr;
  Dialog* dialog_ = nullptr;  // the dialog of the run in progress
  bool initialised_ = false;  // OnInitDialog ran in this run
  std::optional<int> result_;
  int clientWidth_ = 0;  // in the programs' pixels
  int clientHeight_ = 0;
  std::optional<POINT> windowOrigin_;  // as MoveWindow asked for it, in screen pixels
  WindowPlacement placement_ = WindowPlacement::TopLeft;
  std::optional<RECT> monitor_;  // the monitor covered in the full-screen placements
  bool keepOnScreen_ = false;
  POINT scroll_{0, 0};     // the scrolled window's top left in the scaled client area
  SIZE scrollRange_{0, 0};  // how far it scrolls each way
  ClientTargets targets_;
  int focusedTarget_ = -1;
  HotspotAccessibility accessibility_{*this};
  bool trackingMouse_ = false;
  HDC paintDC_ = nullptr;  // while WM_PAINT runs
};
