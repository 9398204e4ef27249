#pragma once
#include <QDialog>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/device_context.h"
#include "platform/qt/qt_dialog_controls.h"

class Dialog;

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
  DialogControls& controls() { return *controls_; }

  QSize ClientSize() const { return clientSize_; }
  // A fixed client size; what the surface held stays where it overlaps.
  void ResizeClient(int width, int height);
  PixelSurface Surface();
  // Shows the surface's pixels inside rect (clipped to the client area).
  void ShowSurfaceRect(const Rect& rect);
  // Queues one paint message: OnEraseBkgnd first when erase was asked for
  // by any request since the last one, then OnPaint. Requests made before
  // the message runs are merged, as invalidations are.
  void RequestPaint(bool erase);
  // Fills the surface with the background and draws the program's icon.
  void DrawProgramIcon(int x, int y);

  // Qt's own ways to end a dialog become the dialog's OK and Cancel.
  void accept() override;
  void reject() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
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
  std::uint32_t BackgroundPixel() const;

  Dialog* dialog_ = nullptr;
  std::unique_ptr<DialogControls> controls_;
  std::vector<std::uint32_t> pixels_;
  QSize clientSize_{0, 0};
  bool paintQueued_ = false;
  bool erasePending_ = false;
  bool exposedSinceShown_ = false;
};
