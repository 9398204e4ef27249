// The Windows player under Wine shows menu 1 pixel for pixel in its client
// area, lights a hotspot from the highlighted picture while the pointer is
// over it (the pointer a pointing hand there, the arrow elsewhere), and
// shows menu 2 after a click on a go-to-menu hotspot.
#include <gtest/gtest.h>

#include "tests/e2e/support/pixels.h"
#include "tests/e2e/support/settings_text.h"
#include "tests/e2e/support/test_pictures.h"
#include "tests/support/case_name.h"
#include "tests/win32e2e/support/wine_test.h"

namespace {

struct MenuCase {
  const char* name;
  int width;
  int height;
  int bitCount;
};

void PrintTo(const MenuCase& test, std::ostream* out) { *out << test.name; }

class WindowsPlayerMenuTest : public WineTest, public ::testing::WithParamInterface<MenuCase> {};

// Menu 1's hotspot, going to menu 2.
const QRect kHotspot(20, 30, 100, 60);

TEST_P(WindowsPlayerMenuTest, ShowsMenuOneLightsTheHotspotAndGoesToMenuTwo) {
  const MenuCase& test = GetParam();
  const BmpSpec normal = MenuPicture(1, false, test.width, test.height, test.bitCount);
  const BmpSpec lit = MenuPicture(1, true, test.width, test.height, test.bitCount);
  const BmpSpec second = MenuPicture(2, false, test.width, test.height, test.bitCount);
  ASSERT_TRUE(CopyWindowsProgram("menurun.exe"));
  ASSERT_TRUE(project.WritePicture("menu1.bmp", normal));
  ASSERT_TRUE(project.WritePicture("menu1h.bmp", lit));
  ASSERT_TRUE(project.WritePicture("menu2.bmp", second));
  ASSERT_TRUE(project.WritePicture("menu2h.bmp", MenuPicture(2, true, test.width, test.height, test.bitCount)));
  ASSERT_TRUE(project.WriteText("menurun.ini", SettingsText({{"Rectangles1", {{"1", "20,30,120,90"}}},
                                                             {"Executable1", {{"1", "_menu2"}}},
                                                             {"QuitAfterExecute1", {{"1", "FALSE"}}}})));
  ASSERT_TRUE(desktop->MoveMouse(1023, 767));

  ChildProcess player = StartWindows("menurun.exe");
  ASSERT_TRUE(player.started());
  const std::optional<QPoint> origin = ShownClientOrigin(player, test.width, test.height);
  ASSERT_TRUE(origin) << "the player shows no window the size of its picture";
  const QRect picture(0, 0, test.width, test.height);
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) {
    return CountDifferentPixels(shot, *origin, ColorsOf(normal), picture) == 0;
  })) << CountDifferentPixels(screen, *origin, ColorsOf(normal), picture) << " pixels differ from menu1.bmp";

  // Two moves: the first may come before the window tracks the pointer.
  const QPoint inside = *origin + QPoint(50, 60);
  ASSERT_TRUE(desktop->MoveMouse(inside.x(), inside.y()));
  ASSERT_TRUE(desktop->MoveMouse(inside.x() + 1, inside.y() + 1));
  const QRect aboveHotspot(0, 0, test.width, kHotspot.top());
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) {
    return CountDifferentPixels(shot, *origin, ColorsOf(lit), kHotspot) == 0 &&
           CountDifferentPixels(shot, *origin, ColorsOf(normal), aboveHotspot) == 0;
  })) << CountDifferentPixels(screen, *origin, ColorsOf(lit), kHotspot) << " pixels of the hotspot are not lit";
  EXPECT_TRUE(WaitUntil([&] { return CursorName() == "hand2"; }))
      << "pointer over the hotspot: " << CursorName().value_or("no name");

  ASSERT_TRUE(desktop->MoveMouse(origin->x() + 5, origin->y() + 5));
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) {
    return CountDifferentPixels(shot, *origin, ColorsOf(normal), picture) == 0;
  })) << "the hotspot stays lit after the pointer left it";
  EXPECT_TRUE(WaitUntil([&] { return CursorName() == "left_ptr"; }))
      << "pointer beside the hotspot: " << CursorName().value_or("no name");

  ASSERT_TRUE(desktop->MoveMouse(inside.x() + 2, inside.y() + 2));
  ASSERT_TRUE(desktop->Click());
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) {
    return CountDifferentPixels(shot, *origin, ColorsOf(second), picture) == 0;
  })) << CountDifferentPixels(screen, *origin, ColorsOf(second), picture) << " pixels differ from menu2.bmp";
  EXPECT_TRUE(player.running());
}

INSTANTIATE_TEST_SUITE_P(Pictures, WindowsPlayerMenuTest,
                         ::testing::Values(MenuCase{"TrueColour640x480", 640, 480, 24},
                                           // Odd width: rows are padded in the file, not on the screen.
                                           MenuCase{"Palette301x199", 301, 199, 8}),
                         CaseName());

}  // namespace
