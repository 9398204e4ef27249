#pragma once
// The eight handles of a selected hotspot: its corners and the middles of
// its sides, on the rectangle's border pixels.
#include <array>

#include "base/geometry.h"

// Handles 1 to 8 clockwise from the top left corner.
std::array<Point, 8> HandleCenters(const Rect& rect);
// The handle within reach of the point, 0 when none is.
int HandleAt(const Rect& rect, Point point);
// The rectangle with the handle's sides moved to the point, stored as a
// drag to that point stores it: a right or bottom side at the point leaves
// the point's own column or row out (corners in order, at least one pixel
// wide and high).
Rect ResizedByHandle(const Rect& rect, int handle, Point point);
// The rectangle moved by (dx, dy), but no further than keeps it inside
// bounds where it fits there.
Rect ShiftedInside(const Rect& rect, int dx, int dy, const Rect& bounds);
