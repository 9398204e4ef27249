#pragma once
// A menu's two pictures in the form they are stored in.
#include <QImage>

#include "tools/demo_layout.h"

struct MenuPictures {
  QImage normal;
  QImage lit;
};

// RGB for 24-bit menus. For 8-bit menus both pictures share one colour
// table, and the lit one repeats the normal one's pixels outside the
// hotspots, so that the two differ only where a hotspot lights.
MenuPictures MakeMenuPictures(const DemoMenu& menu);

// The editor's start-up picture, 8-bit.
QImage MakeEditorSplash();
