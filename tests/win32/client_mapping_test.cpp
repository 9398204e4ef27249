// Where a dialog's client area shows in its window, and which client pixel
// the pointer is over: at the screen's scale and in the full-screen
// placements, with the numbers the player's windows meet.
#include "platform/win32/win32_client_mapping.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/case_name.h"

namespace {

struct PointCase {
  const char* name;
  ClientMapping mapping;
  Point window;
  std::optional<Point> client;
};

void PrintTo(const PointCase& test, std::ostream* out) { *out << test.name; }

class ClientMappingPointTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(ClientMappingPointTest, FindsTheClientPixelUnderTheWindowPixel) {
  const PointCase& test = GetParam();
  EXPECT_EQ(test.mapping.ToClient(test.window), test.client);
}

// 150 %: a 640 x 480 menu in a window of 960 x 720.
const ClientMapping kScaled = ClientMapping::Window(640, 480, 1.5);
// 400 x 200 fitted into 1024 x 768: scale 2.56, 128 rows of border above.
const ClientMapping kFitted = ClientMapping::Covering(400, 200, 1024, 768, 1.0, true);
// 640 x 480 1:1 in the middle of 1024 x 768.
const ClientMapping kCentred = ClientMapping::Covering(640, 480, 1024, 768, 1.0, false);
// A 1500 x 1100 picture at 150 %, scrolled to window pixel (600, 450) of
// its 2250 x 1650.
const ClientMapping kScrolled = ClientMapping::Scrolled(1500, 1100, 1.5, Point{600, 450});

INSTANTIATE_TEST_SUITE_P(
    Placements, ClientMappingPointTest,
    ::testing::Values(PointCase{"OneToOne", ClientMapping(), {17, 23}, Point{17, 23}},
                      // Each window pixel is the client pixel the paint shows
                      // there: 0 and 1 show client pixel 0, 2 shows pixel 1.
                      PointCase{"ScaledFirstPixel", kScaled, {1, 1}, Point{0, 0}},
                      PointCase{"ScaledSecondPixel", kScaled, {2, 2}, Point{1, 1}},
                      PointCase{"ScaledLastPixel", kScaled, {959, 719}, Point{639, 479}},
                      // A drag beyond the window's edge still maps on.
                      PointCase{"ScaledBeyondTheEdge", kScaled, {-3, 960}, Point{-2, 640}},
                      PointCase{"FittedAboveThePicture", kFitted, {500, 127}, std::nullopt},
                      PointCase{"FittedFirstRow", kFitted, {0, 128}, Point{0, 0}},
                      PointCase{"FittedHotspotCorner", kFitted, {256, 256}, Point{100, 50}},
                      PointCase{"FittedBelowThePicture", kFitted, {500, 640}, std::nullopt},
                      PointCase{"CentredLeftOfThePicture", kCentred, {191, 300}, std::nullopt},
                      PointCase{"CentredOrigin", kCentred, {192, 144}, Point{0, 0}},
                      PointCase{"CentredLastPixel", kCentred, {831, 623}, Point{639, 479}},
                      PointCase{"CentredRightOfThePicture", kCentred, {832, 300}, std::nullopt},
                      PointCase{"ScrolledTopLeft", kScrolled, {0, 0}, Point{400, 300}},
                      PointCase{"ScrolledLastPixel", kScrolled, {1649, 1199}, Point{1499, 1099}}),
    CaseName());

TEST(ClientMappingTest, CoversEveryWindowPixelThatShowsAClientRectangle) {
  EXPECT_EQ(kScaled.ToWindowCovering(Rect{24, 384, 208, 448}), (Rect{36, 576, 312, 672}));
  // Half pixels round outwards.
  EXPECT_EQ(kScaled.ToWindowCovering(Rect{1, 1, 2, 2}), (Rect{1, 1, 3, 3}));
  EXPECT_EQ(kFitted.ToWindowCovering(Rect{100, 50, 200, 150}), (Rect{256, 256, 512, 512}));
  EXPECT_EQ(kCentred.ClientArea(), (Rect{192, 144, 832, 624}));
  EXPECT_EQ(kScrolled.ToWindowCovering(Rect{400, 300, 410, 310}), (Rect{0, 0, 15, 15}));
}

TEST(ClientMappingTest, AWindowIsAsLargeAsItsScaledClientArea) {
  EXPECT_EQ(kScaled.WindowSide(640), 960);
  EXPECT_EQ(ClientMapping::Window(641, 481, 1.5).WindowSide(641), 962);
  EXPECT_EQ(ClientMapping::Window(641, 481, 2.0).WindowSide(481), 962);
  EXPECT_EQ(ClientMapping().WindowSide(301), 301);
}

TEST(ClientMappingTest, AClientAreaWithoutPixelsFitsNothingAndKeepsTheScreensScale) {
  const ClientMapping empty = ClientMapping::Covering(0, 0, 1024, 768, 1.5, true);
  EXPECT_EQ(empty.scale(), 1.5);
  EXPECT_EQ(empty.ToClient(Point{512, 384}), std::nullopt);
}

}  // namespace
