#include "common/window_side.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

struct SideCase {
  std::int32_t pictureSide;
  std::int64_t frame;
  int outer;
};

TEST(OuterWindowSide, AddsTheFrameToThePicturesExtentAndStaysInsideInt) {
  const SideCase cases[] = {
      {640, 6, 646},
      {480, 25, 505},
      {-100, 25, 125},  // top-down: as many rows as the magnitude says
      {0, 0, 0},
      {kMax, 6, kMax},       // the sum would pass the largest int
      {INT32_MIN, 6, kMax},  // its magnitude alone is beyond int
      {10, -40, -30},        // a frame of odd metrics is taken as it comes
      {0, std::int64_t{kMin} - 5, kMin},
  };
  for (const SideCase& side : cases)
    EXPECT_EQ(OuterWindowSide(side.pictureSide, side.frame), side.outer) << side.pictureSide << " + " << side.frame;
}

TEST(OuterWindowSide, TheExtentOfTheSmallestSideNeedsSixtyFourBits) {
  EXPECT_EQ(PictureExtent(INT32_MIN), std::int64_t{1} << 31);
  EXPECT_EQ(PictureExtent(-7), 7);
  EXPECT_EQ(PictureExtent(7), 7);
}

}  // namespace
