// The Windows player as assistive technology sees it through Active
// Accessibility: the hotspots of the menu on show are push buttons of the
// client area under their names, where they are shown on the screen, and
// the one Tab lights has the focus.
#include <gtest/gtest.h>

#include "tests/e2e/support/pixels.h"
#include "tests/e2e/support/settings_text.h"
#include "tests/e2e/support/test_pictures.h"
#include "tests/win32e2e/support/wine_test.h"

namespace {

class WindowsPlayerAccessibilityTest : public WineTest {};

TEST_F(WindowsPlayerAccessibilityTest, HotspotsArePushButtonsUnderTheirNamesAndTabFocusesThem) {
  const BmpSpec normal = MenuPicture(1, false, 320, 240);
  ASSERT_TRUE(CopyWindowsProgram("menurun.exe"));
  ASSERT_TRUE(CopyWindowsProbe("accessible_names.exe"));
  ASSERT_TRUE(project.WritePicture("menu1.bmp", normal));
  ASSERT_TRUE(project.WritePicture("menu1h.bmp", MenuPicture(1, true, 320, 240)));
  ASSERT_TRUE(project.WritePicture("menu2.bmp", MenuPicture(2, false, 320, 240)));
  ASSERT_TRUE(project.WritePicture("menu2h.bmp", MenuPicture(2, true, 320, 240)));
  ASSERT_TRUE(project.WriteText(
      "menurun.ini",
      SettingsText({{"Rectangles1", {{"1", "20,20,120,80"}, {"2", "140,20,240,80"}, {"3", "20,140,120,200"}}},
                    {"Executable1", {{"1", "_menu2"}, {"2", "tools\\guide.exe --large"}, {"3", ""}}},
                    {"QuitAfterExecute1", {{"1", "FALSE"}, {"2", "FALSE"}, {"3", "TRUE"}}}})));
  ASSERT_TRUE(desktop->MoveMouse(1023, 767));

  ChildProcess player = StartWindows("menurun.exe");
  ASSERT_TRUE(player.started());
  const std::optional<QPoint> origin = ShownClientOrigin(player, 320, 240);
  ASSERT_TRUE(origin) << "the player shows no window the size of its picture";
  ASSERT_TRUE(WaitForScreen([&](const QImage& shot) {
    return CountDifferentPixels(shot, *origin, ColorsOf(normal), QRect(0, 0, 320, 240)) == 0;
  })) << "menu 1 is not shown";

  const std::optional<ProgramRun> names = RunWindows("accessible_names.exe", {});
  ASSERT_TRUE(names) << "the probe did not end";
  ASSERT_EQ(names->exitStatus, 0) << names->output;
  // ROLE_SYSTEM_PUSHBUTTON is 43; places on the screen, the client area's
  // top left at the origin.
  auto line = [&](const char* name, int left, int top) {
    return std::string(name) + "|43|" + std::to_string(origin->x() + left) + "," + std::to_string(origin->y() + top) +
           ",100,60\r\n";
  };
  const std::string buttons = line("Menu 2", 20, 20) + line("guide.exe", 140, 20) + line("Quit", 20, 140);
  EXPECT_EQ(names->output, buttons);

  // Without a window manager the keys go to the window under the pointer;
  // this place lies in no hotspot.
  ASSERT_TRUE(desktop->MoveMouse(origin->x() + 300, origin->y() + 230));
  ASSERT_TRUE(desktop->Key("Tab"));
  ASSERT_TRUE(desktop->Key("Tab"));
  std::optional<ProgramRun> focused;
  EXPECT_TRUE(WaitUntil([&] {
    focused = RunWindows("accessible_names.exe", {});
    return focused && focused->output == buttons + "focus|2\r\n";
  })) << (focused ? focused->output : std::string("the probe did not end"));
}

}  // namespace
