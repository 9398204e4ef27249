#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/device_context.h"
#include "base/geometry.h"
#include "platform/dialog_controls.h"
#include "platform/resource_types.h"
#include "platform/video_view.h"
#include "platform/window_placement.h"

class Dialog;

// The window behind a Dialog. The real host is a Qt window built from the
// dialog's template; tests use a recording host. The host turns window
// events into calls of the dialog's handlers.
class DialogHost {
 public:
  virtual ~DialogHost() = default;

  // Creates the window, calls OnInitDialog, runs a nested loop until
  // EndDialog, calls OnDestroy and destroys the window. Returns the result
  // given to EndDialog.
  virtual int RunModal(Dialog& dialog) = 0;
  virtual void EndDialog(int result) = 0;

  // The one client-area context of the window, the same object every call.
  virtual DeviceContext& GetDC() = 0;
  virtual Rect GetClientRect() = 0;
  // Outer window rectangle in screen pixels; the client area lies inside a
  // classic dialog frame of 3 px at each side and a 19 px caption.
  virtual void MoveWindow(int x, int y, int width, int height, bool repaint) = 0;
  virtual void SetCaption(const std::string& text) = 0;
  // Applied after MoveWindow: centres the window on the screen that holds
  // the pointer, or shows the client area full screen there. TopLeft keeps
  // the window where MoveWindow put it.
  virtual void SetWindowPlacement(WindowPlacement placement) = 0;
  // Hints a host may pass over. The buttons of the client area now, for
  // assistive technology and the pointer's shape; replaces the ones before.
  virtual void SetClientTargets(const ClientTargets&) {}
  // Moves the accessible focus to one of them (an index into the list).
  virtual void FocusClientTarget(int) {}
  // From now on each MoveWindow keeps the window on the screen's work
  // area: moved in so that its caption shows, and no larger than the area,
  // a larger client area shown in part with scroll bars to reach the rest.
  // The client area keeps its size and its coordinates.
  virtual void KeepOnScreen() {}
  // The whole client area; with erase the dialog's OnEraseBkgnd runs first.
  virtual void InvalidateRect(bool erase) = 0;
  // Queues WM_CLOSE; the dialog's OnClose runs after the current message.
  virtual void PostClose() = 0;
  // One timer message per period to OnTimer(id) until KillTimer.
  virtual void SetTimer(int id, unsigned milliseconds) = 0;
  virtual void KillTimer(int id) = 0;

  virtual void SetIcon(int iconId, bool big) = 0;
  virtual bool IsIconic() = 0;
  // Erases the minimised window's background and draws the icon at (x, y).
  virtual void DrawIcon(int x, int y) = 0;

  // The controls of the dialog's template.
  virtual DialogControls& Controls() = 0;

  // A child video view on this window, with or without its play bar.
  virtual std::unique_ptr<VideoView> CreateVideoView(bool playBar) = 0;
  // A clip of this name will probably be opened soon: the host may get its
  // media playback ready while idle after the window's first paint.
  virtual void PrepareVideo(const std::string&) {}

  // Shows popup `submenu` of menu resource `menuId` at a screen point,
  // its commands ticked or greyed as `states` says (the others as the
  // resource has them). Returns the chosen command id, or 0 when nothing
  // was chosen.
  virtual int TrackPopupMenu(int menuId, int submenu, Point screenPoint, const std::vector<MenuItemState>& states) = 0;
};
