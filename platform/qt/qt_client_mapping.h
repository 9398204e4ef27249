#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

// Where a dialog's client area lies in its window. In a window of the
// client's own size the two are the same; full screen the client area sits
// in the middle, 1:1 (cropped where it is larger than the window) or scaled
// to fit with its aspect kept; in a window smaller than its client area
// the client is scrolled, its pixel `scrolled` at the window's top left.
// The one place that turns client coordinates into window coordinates and
// back, for paints, the pointer and child views.
class ClientMapping {
 public:
  ClientMapping() = default;  // the window is the client area
  ClientMapping(QSize client, QSize window, bool scaled);
  ClientMapping(QSize client, QPoint scrolled);

  bool identity() const { return identity_; }
  bool scaled() const { return scale_ != 1.0; }
  double scale() const { return scale_; }
  // The client area's place in the window, in window pixels.
  QRectF ClientArea() const { return ToWindow(QRectF(QPointF(0, 0), QSizeF(client_))); }
  QRectF ToWindow(const QRectF& clientRect) const;
  // The window pixels that show any part of clientRect.
  QRect ToWindowCovering(const QRect& clientRect) const;
  // The client pixel shown at a window position; none where the window
  // shows no client pixel (the black border of the full-screen modes).
  std::optional<QPoint> ToClient(QPointF windowPosition) const;

 private:
  bool identity_ = true;
  QSize client_;
  double scale_ = 1.0;
  QPointF offset_;
};
