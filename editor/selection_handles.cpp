#include "editor/selection_handles.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "common/image_painting.h"

namespace {

// A handle is hit a pixel beyond what it shows.
constexpr int kHandleHitReach = kHandleReach + 1;

bool MovesLeft(int handle) { return handle == 1 || handle == 7 || handle == 8; }
bool MovesRight(int handle) { return handle == 3 || handle == 4 || handle == 5; }
bool MovesTop(int handle) { return handle == 1 || handle == 2 || handle == 3; }
bool MovesBottom(int handle) { return handle == 5 || handle == 6 || handle == 7; }

// Stored rectangles may hold any 32-bit corners, so sums are taken wide
// and brought back into range.
using Wide = std::int64_t;

std::int32_t Narrow(Wide value) {
  return static_cast<std::int32_t>(
      std::clamp<Wide>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

Wide ClampedShift(Wide shift, Wide low, Wide high, Wide boundLow, Wide boundHigh) {
  if (high - low > boundHigh - boundLow) return shift;
  return std::clamp(shift, boundLow - low, boundHigh - high);
}

}  // namespace

std::array<Point, 8> HandleCenters(const Rect& rect) {
  const std::int32_t right = Narrow(Wide{rect.right} - 1);
  const std::int32_t bottom = Narrow(Wide{rect.bottom} - 1);
  const std::int32_t middleX = Narrow(Wide{rect.left} + (Wide{right} - rect.left) / 2);
  const std::int32_t middleY = Narrow(Wide{rect.top} + (Wide{bottom} - rect.top) / 2);
  return {Point{rect.left, rect.top},  Point{middleX, rect.top},  Point{right, rect.top},
          Point{right, middleY},       Point{right, bottom},      Point{middleX, bottom},
          Point{rect.left, bottom},    Point{rect.left, middleY}};
}

int HandleAt(const Rect& rect, Point point) {
  const std::array<Point, 8> centers = HandleCenters(rect);
  for (int handle = 1; handle <= 8; ++handle) {
    const Point center = centers[handle - 1];
    if (std::abs(Wide{point.x} - center.x) <= kHandleHitReach && std::abs(Wide{point.y} - center.y) <= kHandleHitReach)
      return handle;
  }
  return 0;
}

Rect ResizedByHandle(const Rect& rect, int handle, Point point) {
  Rect resized = rect;
  if (MovesLeft(handle)) resized.left = point.x;
  if (MovesRight(handle)) resized.right = point.x;
  if (MovesTop(handle)) resized.top = point.y;
  if (MovesBottom(handle)) resized.bottom = point.y;
  Rect sorted{std::min(resized.left, resized.right), std::min(resized.top, resized.bottom),
              std::max(resized.left, resized.right), std::max(resized.top, resized.bottom)};
  if (sorted.right == sorted.left) sorted.right = Narrow(Wide{sorted.left} + 1);
  if (sorted.bottom == sorted.top) sorted.bottom = Narrow(Wide{sorted.top} + 1);
  return sorted;
}

Rect ShiftedInside(const Rect& rect, int dx, int dy, const Rect& bounds) {
  const Wide shiftX = ClampedShift(dx, rect.left, rect.right, bounds.left, bounds.right);
  const Wide shiftY = ClampedShift(dy, rect.top, rect.bottom, bounds.top, bounds.bottom);
  return Rect{Narrow(rect.left + shiftX), Narrow(rect.top + shiftY), Narrow(rect.right + shiftX),
              Narrow(rect.bottom + shiftY)};
}
