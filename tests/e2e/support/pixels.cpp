#include "tests/e2e/support/pixels.h"

unsigned ScreenColor(const QImage& screen, int x, int y) {
  if (!screen.valid(x, y)) return 0xFFFFFFFFu;
  return screen.pixel(x, y) & 0xFFFFFFu;
}

int CountDifferentPixels(const QImage& screen, QPoint origin, const PictureColors& picture, const QRect& area) {
  int different = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (ScreenColor(screen, origin.x() + x, origin.y() + y) != picture(x, y)) ++different;
    }
  }
  return different;
}
