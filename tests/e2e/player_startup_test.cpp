// The player copied into a project folder shows menu 1 at the screen's top
// left, exactly the picture's size, captioned with the stored title.
#include <gtest/gtest.h>

#include "tests/e2e/support/e2e_test.h"
#include "tests/e2e/support/pixels.h"
#include "tests/e2e/support/settings_text.h"
#include "tests/e2e/support/test_pictures.h"
#include "tests/support/case_name.h"

namespace {

struct StartupCase {
  const char* name;
  int width;
  int height;
  int bitCount;
  std::string storedTitle;  // bytes as the settings file holds them
  std::string shownTitle;   // the caption as UTF-8
};

void PrintTo(const StartupCase& test, std::ostream* out) { *out << test.name; }

class PlayerStartupTest : public EndToEndTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(PlayerStartupTest, ShowsMenuOneAtTopLeftWithItsSizeTitleAndPixels) {
  const StartupCase& test = GetParam();
  const BmpSpec normal = MenuPicture(1, false, test.width, test.height, test.bitCount);
  ASSERT_TRUE(project.CopyFromBuild("menurun"));
  ASSERT_TRUE(project.WritePicture("menu1.bmp", normal));
  ASSERT_TRUE(project.WritePicture("menu1h.bmp", MenuPicture(1, true, test.width, test.height, test.bitCount)));
  ASSERT_TRUE(project.WriteText("menurun.ini", SettingsText({{"General", {{"Title", test.storedTitle}}}})));
  // Keep the pointer off the window, as a user who has not moved yet.
  ASSERT_TRUE(desktop->MoveMouse(1023, 767));

  ChildProcess player = Start("menurun");
  ASSERT_TRUE(player.started());
  const auto window = desktop->FindWindowOf(player.pid());
  ASSERT_TRUE(window) << "the player shows no window";

  EXPECT_EQ(desktop->WindowName(*window), test.shownTitle);
  // No window manager runs, so the client area is where the window is.
  EXPECT_TRUE(WaitUntil([&] { return desktop->WindowGeometry(*window) == QRect(0, 0, test.width, test.height); }))
      << "geometry " << desktop->WindowGeometry(*window).value_or(QRect()).width() << " x "
      << desktop->WindowGeometry(*window).value_or(QRect()).height();
  const QRect picture(0, 0, test.width, test.height);
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) {
    return CountDifferentPixels(shot, {0, 0}, ColorsOf(normal), picture) == 0;
  })) << CountDifferentPixels(screen, {0, 0}, ColorsOf(normal), picture) << " pixels differ from menu1.bmp";
  EXPECT_TRUE(player.running());
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PlayerStartupTest,
    ::testing::Values(StartupCase{"TrueColour640x480", 640, 480, 24, "End to end player", "End to end player"},
                      // Odd width: rows are padded in the file, not on the screen.
                      StartupCase{"Palette301x199", 301, 199, 8, "Caf\xE9 menu", "Caf\xC3\xA9 menu"}),
    CaseName());

}  // namespace
