// On a screen of 144 dpi (150 %) the Windows player shows the menu at one
// and a half times its size, as the Linux player does at that device pixel
// ratio, and the pointer lights the hotspot it is over there.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/e2e/support/pixels.h"
#include "tests/e2e/support/settings_text.h"
#include "tests/e2e/support/test_pictures.h"
#include "tests/win32e2e/support/wine_test.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr double kScale = 1.5;

// The hotspot starts at an odd column, whose left edge lies in the middle
// of a screen pixel at 150 %.
const QRect kHotspot(21, 30, 100, 60);

// What the screen shows of menu 1 at the scale, lit or not: each screen
// pixel is the picture pixel under its left and top edge, as StretchDIBits
// takes them.
PictureColors Scaled(const BmpSpec& normal, const BmpSpec& lit, bool lighted) {
  const PictureColors normalColors = ColorsOf(normal);
  const PictureColors litColors = ColorsOf(lit);
  return [=](int x, int y) {
    const int pictureX = static_cast<int>(std::floor(x / kScale));
    const int pictureY = static_cast<int>(std::floor(y / kScale));
    return lighted && kHotspot.contains(pictureX, pictureY) ? litColors(pictureX, pictureY)
                                                             : normalColors(pictureX, pictureY);
  };
}

class WindowsPlayerScaledScreenTest : public WineTest {};

TEST_F(WindowsPlayerScaledScreenTest, ShowsTheMenuScaledAndLightsTheHotspotUnderThePointer) {
  const BmpSpec normal = MenuPicture(1, false, kWidth, kHeight);
  const BmpSpec lit = MenuPicture(1, true, kWidth, kHeight);
  ASSERT_TRUE(CopyWindowsProgram("menurun.exe"));
  ASSERT_TRUE(project.WritePicture("menu1.bmp", normal));
  ASSERT_TRUE(project.WritePicture("menu1h.bmp", lit));
  ASSERT_TRUE(project.WriteText("menurun.ini", SettingsText({{"Rectangles1", {{"1", "21,30,121,90"}}},
                                                             {"Executable1", {{"1", "_menu1"}}}})));
  ASSERT_TRUE(SetDotsPerInch(144));
  ASSERT_TRUE(desktop->MoveMouse(1023, 767));

  ChildProcess player = StartWindows("menurun.exe");
  ASSERT_TRUE(player.started());
  const std::optional<WindowId> window = desktop->FindWindowOf(player.pid(), Milliseconds(60000));
  ASSERT_TRUE(window) << "the player shows no window";
  const int shownWidth = static_cast<int>(kWidth * kScale);
  const int shownHeight = static_cast<int>(kHeight * kScale);
  std::optional<QPoint> origin;
  ASSERT_TRUE(WaitUntil([&] { return (origin = ClientOrigin(*window, shownWidth, shownHeight)).has_value(); }))
      << "the window is smaller than the scaled picture";
  const std::optional<QRect> outer = desktop->WindowGeometry(*window);
  ASSERT_TRUE(outer);
  // The frame is the same on both sides, so a client area of any other
  // width would leave an odd remainder or a wrong one.
  EXPECT_EQ((outer->width() - shownWidth) % 2, 0) << "window width " << outer->width();
  const QRect shown(0, 0, shownWidth, shownHeight);
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) {
    return CountDifferentPixels(shot, *origin, Scaled(normal, lit, false), shown) == 0;
  })) << CountDifferentPixels(screen, *origin, Scaled(normal, lit, false), shown)
      << " pixels differ from the scaled menu1.bmp";

  // Screen pixel (150, 120) shows picture pixel (100, 80), inside the
  // hotspot; taken 1:1 it would lie beyond the hotspot's right and bottom.
  auto showsLit = [&](bool lighted) {
    return WaitForScreen([&](const QImage& shot) {
      return CountDifferentPixels(shot, *origin, Scaled(normal, lit, lighted), shown) == 0;
    });
  };
  ASSERT_TRUE(desktop->MoveMouse(origin->x() + 150, origin->y() + 120));
  ASSERT_TRUE(desktop->MoveMouse(origin->x() + 151, origin->y() + 121));
  EXPECT_TRUE(showsLit(true)) << CountDifferentPixels(screen, *origin, Scaled(normal, lit, true), shown)
                              << " pixels differ from the scaled menu with its hotspot lit";
  // At the hotspot's left edge the pointer finds what the screen shows
  // there: screen column 31 shows picture column 20, outside the hotspot,
  // column 32 shows column 21, inside.
  ASSERT_TRUE(desktop->MoveMouse(origin->x() + 31, origin->y() + 100));
  EXPECT_TRUE(showsLit(false)) << "lit beside the scaled hotspot's left edge";
  ASSERT_TRUE(desktop->MoveMouse(origin->x() + 32, origin->y() + 100));
  EXPECT_TRUE(showsLit(true)) << "not lit at the scaled hotspot's left edge";
}

}  // namespace
