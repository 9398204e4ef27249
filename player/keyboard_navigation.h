#pragma once
#include <optional>
#include <span>
#include <vector>

#include "base/geometry.h"

// How the keyboard moves the lit hotspot among a menu's rectangles, given
// as the menu's 50 positions in order (index 0 is position 1).

enum class KeyDirection { Left, Up, Right, Down };

// The positions (1..50) the pointer can light, in position order: the
// rectangle holds a point of the client area, and no lower position's
// rectangle holds all of it (that one would take every point first).
std::vector<int> ReachablePositions(std::span<const Rect> menuRects, const Rect& client);

// The position after current in order (before it when backwards), wrapping
// round; the first (or last) one when current is none or not in order.
// None when order is empty.
std::optional<int> NextInOrder(const std::vector<int>& order, std::optional<int> current, bool backwards);

// The position of order whose rectangle's centre is nearest to the centre
// of current's, within 45 degrees either side of direction; the lower
// position on a tie. None when no centre lies that way.
std::optional<int> NearestInDirection(std::span<const Rect> menuRects, const std::vector<int>& order, int current,
                                      KeyDirection direction);
