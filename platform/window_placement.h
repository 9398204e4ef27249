#pragma once
#include <string>
#include <vector>

#include "base/geometry.h"

// Where a dialog's window goes and how its client area is shown. The
// client area keeps its size in every mode; the full-screen modes show it
// in the middle of a frameless window covering the screen (1:1, or scaled
// to fit with its aspect kept), so client coordinates stay those of the
// picture for painting, the pointer and child views.
enum class WindowPlacement { TopLeft, Center, FullScreen, FullScreenScaled };

// A place in the client area that acts like a button: assistive technology
// sees it under its name, and the pointer shows a pointing hand over it.
struct ClientTarget {
  Rect rect;
  std::string name;
  friend bool operator==(const ClientTarget&, const ClientTarget&) = default;
};
using ClientTargets = std::vector<ClientTarget>;
