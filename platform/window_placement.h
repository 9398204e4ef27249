#pragma once
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/window_placement.h"

// How a dialog host shows each WindowPlacement: the client area keeps its
// size in every mode; the full-screen modes show it in the middle of a
// frameless window covering the screen (1:1, or scaled to fit with its
// aspect kept), so client coordinates stay those of the picture for
// painting, the pointer and child views.

// A place in the client area that acts like a button: assistive technology
// sees it under its name, and the pointer shows a pointing hand over it.
struct ClientTarget {
  Rect rect;
  std::string name;
  friend bool operator==(const ClientTarget&, const ClientTarget&) = default;
};
using ClientTargets = std::vector<ClientTarget>;
