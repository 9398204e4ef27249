#pragma once
#include <QPointer>
#include <map>
#include <memory>
#include <optional>

#include "platform/dialog_host.h"
#include "platform/qt/qt_device_context.h"
#include "platform/qt/qt_dialog_window.h"
#include "platform/resource_types.h"

class QEventLoop;
class QTimer;

// A dialog's window on Qt, built from its template. The window exists from
// the host's construction; a modal run shows it, runs a nested event loop
// modal to the application until EndDialog, and hides it again after
// OnDestroy. It is freed with the host, so child views that the dialog
// still owns after the run never point into a freed window.
class QtDialogHost : public DialogHost, public DialogControls {
 public:
  // dialogTemplate null: an empty window. parent: the window this one is
  // modal over, or null. resources: where context menus and the program's
  // icon id come from.
  QtDialogHost(const DialogTemplate* dialogTemplate, QtDialogHost* parent, const ProgramResources& resources);
  ~QtDialogHost() override;

  int RunModal(Dialog& dialog) override;
  void EndDialog(int result) override;
  DeviceContext& GetDC() override { return dc_; }
  Rect GetClientRect() override;
  void MoveWindow(int x, int y, int width, int height, bool repaint) override;
  void SetCaption(const std::string& text) override;
  void SetWindowPlacement(WindowPlacement placement) override;
  void SetClientTargets(const ClientTargets& targets) override { window_->SetClientTargets(targets); }
  void FocusClientTarget(int index) override { window_->FocusClientTarget(index); }
  void KeepOnScreen() override { keepOnScreen_ = true; }
  void InvalidateRect(bool erase) override;
  void PostClose() override;
  void SetTimer(int id, unsigned milliseconds) override;
  void KillTimer(int id) override;
  void SetIcon(int iconId, bool big) override;
  bool IsIconic() override;
  void DrawIcon(int x, int y) override;
  DialogControls& Controls() override { return *this; }
  std::string GetItemText(int id) override;
  void SetItemText(int id, const std::string& text) override;
  void LimitText(int id, int maxChars) override;
  int GetCheck(int id) override;
  void SetCheck(int id, int state) override;
  void AppendListEntry(int id, const std::string& text) override;
  std::string GetListSelectionText(int id) override;
  void SetListSelection(int id, int index) override;
  void FocusAndSelectAll(int id) override;
  std::unique_ptr<VideoView> CreateVideoView(bool playBar) override;
  void PrepareVideo(const std::string& name) override;
  int TrackPopupMenu(int menuId, int submenu, Point screenPoint, const std::vector<MenuItemState>& states) override;

  // The window and its controls, for child views and tests.
  DialogWindow& window() { return *window_; }
  // A modal run is in progress and EndDialog has not been called.
  bool IsRunning() const { return dialog_ && !result_; }
  QWidget* Control(int id) { return window_->controls().Find(id); }

 private:
  void BuildWindow();
  void PlaceOverParent();

  const DialogTemplate* template_;
  ProgramResources resources_;
  QPointer<QWidget> parentWindow_;
  QtDeviceContext dc_;
  std::unique_ptr<DialogWindow> window_;
  std::map<int, std::unique_ptr<QTimer>> timers_;
  Dialog* dialog_ = nullptr;  // the dialog of the run in progress
  std::optional<int> result_;
  QSize outerSize_;  // as MoveWindow asked for it
  bool keepOnScreen_ = false;
  QEventLoop* loop_ = nullptr;  // the running modal loop, on RunModal's stack
  bool ran_ = false;
};
