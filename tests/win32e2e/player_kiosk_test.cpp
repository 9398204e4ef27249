// The Windows player's placements under Wine: centred on the screen
// (1024 x 768 here) with its frame; and the kiosk placements, a frameless
// window covering the screen, black around the menu, which shows in the
// middle 1:1 or scaled to fit with its aspect kept; the pointer lights the
// hotspot shown under it.
#include <gtest/gtest.h>

#include "tests/e2e/support/pixels.h"
#include "tests/e2e/support/settings_text.h"
#include "tests/e2e/support/test_pictures.h"
#include "tests/win32e2e/support/wine_test.h"

namespace {

class WindowsPlayerKioskTest : public WineTest {
 protected:
  // Starts the player and waits for its window; `window` is set.
  ChildProcess StartPlacedPlayer(const std::string& placement, const BmpSpec& normal, const BmpSpec& lit,
                                 const std::string& hotspot) {
    EXPECT_TRUE(CopyWindowsProgram("menurun.exe"));
    EXPECT_TRUE(project.WritePicture("menu1.bmp", normal));
    EXPECT_TRUE(project.WritePicture("menu1h.bmp", lit));
    EXPECT_TRUE(project.WriteText("menurun.ini", SettingsText({{"WindowPlacement", {{"1", placement}}},
                                                               {"Rectangles1", {{"1", hotspot}}},
                                                               {"Executable1", {{"1", "_menu1"}}}})));
    EXPECT_TRUE(desktop->MoveMouse(1023, 767));
    ChildProcess player = StartWindows("menurun.exe");
    EXPECT_TRUE(player.started());
    window = desktop->FindWindowOf(player.pid(), Milliseconds(60000));
    EXPECT_TRUE(window) << "the player shows no window";
    return player;
  }
  ChildProcess StartPlayer(const std::string& placement, const BmpSpec& normal, const BmpSpec& lit,
                           const std::string& hotspot) {
    ChildProcess player = StartPlacedPlayer(placement, normal, lit, hotspot);
    if (window) {
      EXPECT_TRUE(WaitUntil([&] { return desktop->WindowGeometry(*window) == QRect(0, 0, 1024, 768); }))
          << "the window does not cover the screen";
    }
    return player;
  }

  std::optional<WindowId> window;
};

TEST_F(WindowsPlayerKioskTest, CenterPutsTheFramedWindowInTheMiddleOfTheScreen) {
  const BmpSpec normal = MenuPicture(1, false, 640, 480);
  ChildProcess player = StartPlacedPlayer("Center", normal, MenuPicture(1, true, 640, 480), "20,30,120,90");
  ASSERT_TRUE(window);
  std::optional<QRect> outer;
  ASSERT_TRUE(WaitUntil([&] {
    outer = desktop->WindowGeometry(*window);
    return outer && outer->width() > 640 && outer->height() > 480;
  }));
  // The frame's sizes are Wine's; the middle is the middle whatever they are.
  EXPECT_TRUE(WaitUntil([&] {
    outer = desktop->WindowGeometry(*window);
    return outer && outer->x() == (1024 - outer->width()) / 2 && outer->y() == (768 - outer->height()) / 2;
  })) << "window at " << outer->x() << "," << outer->y() << " size " << outer->width() << " x " << outer->height();
  std::optional<QPoint> origin = ClientOrigin(*window, 640, 480);
  ASSERT_TRUE(origin);
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) {
    return CountDifferentPixels(shot, *origin, ColorsOf(normal), QRect(0, 0, 640, 480)) == 0;
  })) << "menu 1 is not shown 1:1 in the centred window";
}

TEST_F(WindowsPlayerKioskTest, FullScreenShowsTheMenuOneToOneInTheMiddle) {
  const BmpSpec normal = MenuPicture(1, false, 640, 480);
  const BmpSpec lit = MenuPicture(1, true, 640, 480);
  ChildProcess player = StartPlayer("FullScreen", normal, lit, "20,30,120,90");
  const QPoint origin(192, 144);
  const QRect picture(0, 0, 640, 480);
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) {
    return CountDifferentPixels(shot, origin, ColorsOf(normal), picture) == 0 && ScreenColor(shot, 100, 100) == 0 &&
           ScreenColor(shot, 900, 700) == 0;
  })) << CountDifferentPixels(screen, origin, ColorsOf(normal), picture) << " pixels differ from menu1.bmp";
  ASSERT_TRUE(desktop->MoveMouse(origin.x() + 50, origin.y() + 60));
  ASSERT_TRUE(desktop->MoveMouse(origin.x() + 51, origin.y() + 61));
  const QRect hotspot(20, 30, 100, 60);
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) {
    return CountDifferentPixels(shot, origin, ColorsOf(lit), hotspot) == 0;
  })) << "the hotspot under the pointer is not lit";
}

TEST_F(WindowsPlayerKioskTest, FullScreenScaledFitsThePictureKeepingItsAspect) {
  auto flat = [](std::uint32_t left, std::uint32_t right) {
    BmpSpec bmp;
    bmp.width = 400;
    bmp.height = 200;
    bmp.pixel = [left, right](int x, int) { return x < 200 ? left : right; };
    return bmp;
  };
  ChildProcess player = StartPlayer("FullScreenScaled", flat(0x2060a0, 0xa06020), flat(0xf0f000, 0x00f0f0),
                                    "100,50,200,150");
  // 400 x 200 scaled by 2.56 is 1024 x 512, 128 rows of black above and below.
  auto shows = [&](std::uint32_t litLeft) {
    return ScreenColor(screen, 100, 300) == 0x2060a0 && ScreenColor(screen, 900, 600) == 0xa06020 &&
           ScreenColor(screen, 600, 131) == 0xa06020 && ScreenColor(screen, 600, 636) == 0xa06020 &&
           ScreenColor(screen, 384, 384) == litLeft && ScreenColor(screen, 500, 124) == 0 &&
           ScreenColor(screen, 500, 643) == 0;
  };
  EXPECT_TRUE(WaitForScreen([&](const QImage&) { return shows(0x2060a0); }))
      << std::hex << ScreenColor(screen, 100, 300) << " " << ScreenColor(screen, 900, 600) << " "
      << ScreenColor(screen, 500, 124) << " " << ScreenColor(screen, 500, 643);
  // The hotspot scaled with the picture: 256..511 across and down.
  ASSERT_TRUE(desktop->MoveMouse(260, 260));
  ASSERT_TRUE(desktop->MoveMouse(261, 261));
  EXPECT_TRUE(WaitForScreen([&](const QImage&) { return shows(0xf0f000); })) << std::hex << ScreenColor(screen, 384, 384);
  ASSERT_TRUE(desktop->MoveMouse(250, 260));
  EXPECT_TRUE(WaitForScreen([&](const QImage&) { return shows(0x2060a0); })) << "left of the scaled hotspot";
}

}  // namespace
