#include "player/keyboard_navigation.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

bool HoldsAPoint(const Rect& rect) { return rect.left < rect.right && rect.top < rect.bottom; }

bool Overlaps(const Rect& a, const Rect& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

bool Contains(const Rect& outer, const Rect& inner) {
  return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
         inner.bottom <= outer.bottom;
}

// Twice the centre, so that it stays whole; 64 bits hold any sum of two
// coordinates.
struct DoubledCentre {
  std::int64_t x;
  std::int64_t y;
};
DoubledCentre CentreOf(const Rect& rect) {
  return {std::int64_t{rect.left} + rect.right, std::int64_t{rect.top} + rect.bottom};
}

// The offset along the direction and across it.
bool WithinDirection(std::int64_t dx, std::int64_t dy, KeyDirection direction) {
  switch (direction) {
    case KeyDirection::Right: return dx > 0 && std::llabs(dy) <= dx;
    case KeyDirection::Left: return dx < 0 && std::llabs(dy) <= -dx;
    case KeyDirection::Down: return dy > 0 && std::llabs(dx) <= dy;
    case KeyDirection::Up: return dy < 0 && std::llabs(dx) <= -dy;
  }
  return false;
}

}  // namespace

std::vector<int> ReachablePositions(std::span<const Rect> menuRects, const Rect& client) {
  std::vector<int> positions;
  for (std::size_t index = 0; index < menuRects.size(); ++index) {
    const Rect& rect = menuRects[index];
    if (!HoldsAPoint(rect) || !Overlaps(rect, client)) continue;
    const bool covered = std::any_of(menuRects.begin(), menuRects.begin() + static_cast<std::ptrdiff_t>(index),
                                     [&](const Rect& lower) { return HoldsAPoint(lower) && Contains(lower, rect); });
    if (!covered) positions.push_back(static_cast<int>(index) + 1);
  }
  return positions;
}

std::optional<int> NextInOrder(const std::vector<int>& order, std::optional<int> current, bool backwards) {
  if (order.empty()) return std::nullopt;
  const auto found = current ? std::find(order.begin(), order.end(), *current) : order.end();
  if (found == order.end()) return backwards ? order.back() : order.front();
  if (backwards) return found == order.begin() ? order.back() : *(found - 1);
  return found + 1 == order.end() ? order.front() : *(found + 1);
}

std::optional<int> NearestInDirection(std::span<const Rect> menuRects, const std::vector<int>& order, int current,
                                      KeyDirection direction) {
  if (current < 1 || static_cast<std::size_t>(current) > menuRects.size()) return std::nullopt;
  const DoubledCentre from = CentreOf(menuRects[current - 1]);
  std::optional<int> nearest;
  // Squares of offsets up to 2^34 overflow 64 bits; a double keeps their
  // order well enough and is exact for any picture-sized offset.
  double nearestDistance = 0;
  for (const int position : order) {
    if (position == current) continue;
    const DoubledCentre to = CentreOf(menuRects[position - 1]);
    const std::int64_t dx = to.x - from.x;
    const std::int64_t dy = to.y - from.y;
    if (!WithinDirection(dx, dy, direction)) continue;
    const double distance =
        static_cast<double>(dx) * static_cast<double>(dx) + static_cast<double>(dy) * static_cast<double>(dy);
    if (!nearest || distance < nearestDistance) {
      nearest = position;
      nearestDistance = distance;
    }
  }
  return nearest;
}
