/*
 * Turns painted menu and splash pictures into their stored form. For an 8-bit menu one table is
 * built from both RGB pictures before either is converted, so an index copied between them keeps
 * its colour. Other bit depths return the painted pictures unchanged.
 */
#include "tools/menu_pictures.h"

#include <algorithm>

#include "tools/indexed_colors.h"
#include "tools/menu_art.h"

namespace {

void CopyHotspots(const QImage& from, QImage& into, const DemoMenu& menu) {
  for (const DemoButton& button : menu.buttons) {
    const QRect area = button.hotspot.intersected(into.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
      // QRect::right() is inclusive, hence the + 1: left 10 and width 5 copy bytes 10 to 14, one
      // byte per pixel.
      std::copy(from.constScanLine(y) + area.left(), from.constScanLine(y) + area.right() + 1,
                into.scanLine(y) + area.left());
    }
  }
}

}  // namespace

MenuPictures MakeMenuPictures(const DemoMenu& menu) {
  MenuPictures pictures{PaintMenu(menu, false), PaintMenu(menu, true)};
  if (menu.bitCount != 8) return pictures;
  const QList<QRgb> table = SharedColorTable({pictures.normal, pictures.lit});
  const QImage litAlone = ToIndexed8(pictures.lit, table);
  pictures.normal = ToIndexed8(pictures.normal, table);
  // Error diffusion carries differences past a hotspot's edges; copying
  // only the hotspots keeps the rest identical.
  pictures.lit = pictures.normal.copy();
  CopyHotspots(litAlone, pictures.lit, menu);
  return pictures;
}

QImage MakeEditorSplash() {
  const QImage splash = PaintEditorSplash();
  return ToIndexed8(splash, SharedColorTable({splash}));
}
