#pragma once
#include <cstdint>

// The platform's RECT and POINT: client pixels, origin top left. Right and
// bottom lie just outside the rectangle.
struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// left <= x < right and top <= y < bottom; a rectangle with left >= right or
// top >= bottom holds no point, whatever order its corners were stored in.
[[nodiscard]] inline bool PtInRect(const Rect& rect, Point point) {
  return rect.left <= point.x && point.x < rect.right && rect.top <= point.y && point.y < rect.bottom;
}

// Whether some point lies in both (see PtInRect).
[[nodiscard]] inline bool RectsOverlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom && a.left < a.right &&
         b.left < b.right && a.top < a.bottom && b.top < b.bottom;
}

[[nodiscard]] inline bool EqualRect(const Rect& a, const Rect& b) { return a == b; }

// "Empty" in the programs' sense: all four coordinates 0.
[[nodiscard]] inline bool IsZeroRect(const Rect& rect) { return rect == Rect{}; }
