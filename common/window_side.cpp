#include "common/window_side.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

int ClampToInt(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::int64_t PictureExtent(std::int32_t side) { return std::abs(std::int64_t{side}); }

int OuterWindowSide(std::int32_t pictureSide, std::int64_t frame) {
  return ClampToInt(PictureExtent(pictureSide) + frame);
}
