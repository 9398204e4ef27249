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

// What the screen shows of a picture at the scale: each screen pixel is the
// picture pixel under it.
PictureColors Scaled(const BmpSpec& picture) {
  const PictureColors colors = ColorsOf(picture);
  return [colors](int x, int y) {
    return colors(static_cast<int>(std::floor(x / kScale)), static_cast<int>(std::floor(y / kScale)));
  };
}

class WindowsPlayerScaledScreenTest : public WineTest {};

TEST_F(WindowsPlayerScaledScreenTest, ShowsTheMenuScaledAndLightsTheHotspotUnderThePointer) {
  const BmpSpec normal = MenuPicture(1, false, kWidth, kHeight);
  const BmpSpec lit = MenuPicture(1, true, kWidth, kHeight);
  ASSERT_TRUE(CopyWindowsProgram("menurun.exe"));
  ASSERT_TRUE(project.WritePicture("menu1.bmp", normal));
  ASSERT_TRUE(project.WritePicture("menu1h.bmp", lit));
  ASSERT_TRUE(project.WriteText("menurun.ini", SettingsText({{"Rectangles1", {{"1", "20,30,120,90"}}},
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
    return CountDifferentPixels(shot, *origin, Scaled(normal), shown) == 0;
  })) << CountDifferentPixels(screen, *origin, Scaled(normal), shown) << " pixels differ from the scaled menu1.bmp";

  // Screen pixel (150, 120) shows picture pixel (100, 80), inside the
  // hotspot; taken 1:1 it would lie beyond the hotspot's right and bottom.
  const QPoint pointer = *origin + QPoint(150, 120);
  ASSERT_TRUE(desktop->MoveMouse(pointer.x(), pointer.y()));
  ASSERT_TRUE(desktop->MoveMouse(pointer.x() + 1, pointer.y() + 1));
  const QRect hotspotShown(30, 45, 150, 90);
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) {
    return CountDifferentPixels(shot, *origin, Scaled(lit), hotspotShown) == 0;
  })) << CountDifferentPixels(screen, *origin, Scaled(lit), hotspotShown) << " pixels of the scaled hotspot are not lit";
}

}  // namespace
