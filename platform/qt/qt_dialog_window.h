#pragma once
#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/device_context.h"
#include "platform/qt/qt_client_mapping.h"
#include "platform/qt/qt_dialog_controls.h"
#include "platform/window_placement.h"

class Dialog;
class QScrollBar;

// The Qt window of one dialog: its client area is the widget itself. It
// keeps the client area's pixels in a surface that survives paints, shows
// flushed rectangles of it, and turns Qt's events into the attached
// dialog's handlers. Without an attached dialog it delivers nothing.
class DialogWindow : public QDialog {
 public:
  // An empty window when dialogTemplate is null.
  explicit DialogWindow(const DialogTemplate* dialogTemplate);
  ~DialogWindow() override;

  void Attach(Dialog* dialog) { dialog_ = dialog; }
  QtDialogControls& controls() { return *controls_; }

  QSize ClientSize() const { return clientSize_; }
  // A fixed client size; what the surface held stays where it overlaps.
  void ResizeClient(int width, int height);
  // The window grows no larger than `view`: a larger client area shows in
  // part, with scroll bars (and the wheel) to reach the rest.
  void LimitView(QSize view);
  PixelSurface Surface();
  // Shows the surface's pixels inside rect (clipped to the client area).
  void ShowSurfaceRect(const Rect& rect);
  // Queues one paint message: OnEraseBkgnd first when erase was asked for
  // by any request since the last one, then OnPaint. Requests made before
  // the message runs are merged, as invalidations are.
  void RequestPaint(bool erase);
  // Runs `call` once, when the event loop is idle after the next paint of
  // the window has reached the screen.
  void CallAfterFirstPaint(std::function<void()> call) { afterPaint_ = std::move(call); }
  // Writes text into the surface at the top left of box, clipped to it,
  // on a fill of backColor behind the letters, and shows it.
  void DrawSurfaceText(const Rect& box, const std::string& text, std::uint32_t textColor, std::uint32_t backColor);
  // Fills the surface with the background and draws the program's icon.
  void DrawProgramIcon(int x, int y);

  // Frameless, covering `screen` (given in global pixels), with the client
  // area in the middle on black, 1:1 or scaled to fit. For a window not yet
  // shown; the client area keeps its size.
  void CoverScreen(const QRect& screen, bool scaled);
  ClientMapping Mapping() const;

  // The buttons of the client area, for assistive technology and the
  // pointer's shape; the one with the accessible focus, or -1.
  void SetClientTargets(const ClientTargets& targets);
  const ClientTargets& clientTargets() const { return targets_; }
  void FocusClientTarget(int index);
  int focusedTarget() const { return focusedTarget_; }

  // Qt's own ways to end a dialog become the dialog's OK and Cancel.
  void accept() override;
  void reject() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  template <typename Handler>
  void Deliver(const char* what, Handler&& handler);
  void Command(int id);
  void DeliverPaint();
  // A position over a child window (a video view, a control) is that
  // child's, not the dialog's.
  bool OverChild(QPoint position) const;
  QImage SurfaceImage() const;
  // The dialog's answer to a key; false when it left the key alone.
  bool DeliverKey(QKeyEvent* event);
  // The pointing hand over a button, the usual arrow elsewhere.
  void UpdateCursor(std::optional<QPoint> clientPosition);
  std::uint32_t BackgroundPixel() const;
  // Sizes the window to the client area, or to the view limit with the
  // scroll bars that the rest then needs.
  void UpdateView();
  QPoint Scrolled() const;

  Dialog* dialog_ = nullptr;
  std::unique_ptr<QtDialogControls> controls_;
  std::vector<std::uint32_t> pixels_;
  QSize clientSize_{0, 0};
  bool paintQueued_ = false;
  bool erasePending_ = false;
  bool exposedSinceShown_ = false;
  bool coversScreen_ = false;
  bool scaled_ = false;
  ClientTargets targets_;
  int focusedTarget_ = -1;
  bool pointingHand_ = false;
  std::function<void()> afterPaint_;
  std::optional<QSize> viewLimit_;
  QScrollBar* horizontalBar_ = nullptr;  // children of the window, made when needed
  QScrollBar* verticalBar_ = nullptr;
};
