#pragma once
#include <optional>

#include "base/geometry.h"

// Where a dialog's client area (the programs' pixels, which are picture
// pixels) lies in its window's client area (the screen's pixels). A window
// shows its client area at the screen's scale (1.5 at 144 dpi), scrolled
// where the screen is too small for it; full screen it sits in the middle
// of the monitor, at the screen's scale or scaled to fit with its aspect
// kept. The one place that turns the programs' coordinates into the
// window's and back, for paints, the pointer and child windows.
class ClientMapping {
 public:
  ClientMapping() = default;  // 1:1, at the window's origin
  // A window of exactly the client area, at `scale`.
  static ClientMapping Window(int clientWidth, int clientHeight, double scale);
  // A window smaller than its client area at `scale`, scrolled: window
  // pixel `scroll` of the whole scaled client area at its top left.
  static ClientMapping Scrolled(int clientWidth, int clientHeight, double scale, Point scroll);
  // A window of windowWidth x windowHeight screen pixels covering a
  // monitor, the client area centred in it: at `scale`, or (fit) as large
  // as it fits.
  static ClientMapping Covering(int clientWidth, int clientHeight, int windowWidth, int windowHeight, double scale,
                                bool fit);

  double scale() const { return scale_; }
  bool covering() const { return covering_; }
  // The window pixels that show any part of clientRect.
  Rect ToWindowCovering(const Rect& clientRect) const;
  // The whole client area in window pixels.
  Rect ClientArea() const { return ToWindowCovering(Rect{0, 0, clientWidth_, clientHeight_}); }
  // The client pixel a paint shows at a window pixel. A window's positions
  // outside its client area (a drag beyond the edge) map on like the rest;
  // a covering window's border shows no client pixel and gives none.
  std::optional<Point> ToClient(Point windowPoint) const;
  // Window and client sizes in whole window pixels (a window's size).
  int WindowSide(int clientSide) const;

 private:
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  double scale_ = 1.0;
  double offsetX_ = 0;
  double offsetY_ = 0;
  bool covering_ = false;
};
