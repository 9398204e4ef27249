// The player under a real pointer: hotspots light and go out, clicks change
// the menu, start a program with its parameters taken literally, and quit.
#include <gtest/gtest.h>

#include "tests/e2e/support/e2e_test.h"
#include "tests/e2e/support/pixels.h"
#include "tests/e2e/support/settings_text.h"
#include "tests/e2e/support/test_pictures.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Menu 1: go to menu 2, run the recorder, quit. Menu 2: quit.
const QRect kGoToMenu2(20, 20, 100, 60);
const QRect kRunRecorder(140, 20, 100, 60);
const QRect kQuit(20, 140, 100, 60);
const QRect kMenu2Quit(180, 140, 100, 60);

// Parameters with blanks, quotes and characters a shell would act on.
const char* const kRecorderAction = "record.sh plain \"two words\" $HOME;rm *|x `id` a&b";
const char* const kRecordedArguments = "plain\ntwo words\n$HOME;rm\n*|x\n`id`\na&b\n";

std::string Stored(const QRect& rect) {
  return std::to_string(rect.left()) + "," + std::to_string(rect.top()) + "," +
         std::to_string(rect.left() + rect.width()) + "," + std::to_string(rect.top() + rect.height());
}

QPoint Inside(const QRect& rect) { return rect.center(); }

class PlayerInteractionTest : public EndToEndTest {
 protected:
  void SetUp() override {
    EndToEndTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(project.CopyFromBuild("menurun"));
    for (int menu = 1; menu <= 2; ++menu) {
      ASSERT_TRUE(project.WritePicture("menu" + std::to_string(menu) + ".bmp", Normal(menu)));
      ASSERT_TRUE(project.WritePicture("menu" + std::to_string(menu) + "h.bmp", Lit(menu)));
    }
    ASSERT_TRUE(project.WriteScript("record.sh",
                                    "#!/bin/sh\n"
                                    "cd \"$(dirname \"$0\")\" || exit 1\n"
                                    "printf '%s\\n' \"$@\" > arguments.part && mv arguments.part arguments.txt\n"));
    ASSERT_TRUE(project.WriteText(
        "menurun.ini",
        SettingsText({{"General", {{"Title", "Interaction"}}},
                      {"Rectangles1", {{"1", Stored(kGoToMenu2)}, {"2", Stored(kRunRecorder)}, {"3", Stored(kQuit)}}},
                      {"Executable1", {{"1", "_menu2"}, {"2", kRecorderAction}, {"3", ""}}},
                      {"QuitAfterExecute1", {{"1", "FALSE"}, {"2", "FALSE"}, {"3", "TRUE"}}},
                      {"Rectangles2", {{"1", Stored(kMenu2Quit)}}},
                      {"Executable2", {{"1", ""}}},
                      {"QuitAfterExecute2", {{"1", "TRUE"}}}})));
    ASSERT_TRUE(desktop->MoveMouse(1023, 767));
    player = Start("menurun");
    ASSERT_TRUE(player.started());
    // The player follows the pointer only once its window is active.
    ASSERT_TRUE(desktop->FindActiveWindowOf(player.pid())) << "the player shows no active window";
    ASSERT_TRUE(Shows(1, {})) << Differences(1, {}) << " pixels differ from menu 1";
  }

  static BmpSpec Normal(int menu) { return MenuPicture(menu, false, kWidth, kHeight); }
  static BmpSpec Lit(int menu) { return MenuPicture(menu, true, kWidth, kHeight); }

  // The colours the window should show: the menu, with one hotspot lit.
  static PictureColors Expected(int menu, const QRect& lit) {
    return [normal = ColorsOf(Normal(menu)), highlighted = ColorsOf(Lit(menu)), lit](int x, int y) {
      return lit.contains(x, y) ? highlighted(x, y) : normal(x, y);
    };
  }
  int Differences(int menu, const QRect& lit) const {
    return CountDifferentPixels(screen, {0, 0}, Expected(menu, lit), QRect(0, 0, kWidth, kHeight));
  }
  bool Shows(int menu, const QRect& lit) {
    return WaitForScreen([&](const QImage&) { return Differences(menu, lit) == 0; });
  }
  bool ClickAt(QPoint point) { return desktop->MoveMouse(point.x(), point.y()) && desktop->Click(); }

  ChildProcess player;
};

TEST_F(PlayerInteractionTest, PointerLightsTheHotspotUnderItAndPutsItOutWhenLeaving) {
  ASSERT_TRUE(desktop->MoveMouse(Inside(kRunRecorder).x(), Inside(kRunRecorder).y()));
  EXPECT_TRUE(Shows(1, kRunRecorder)) << Differences(1, kRunRecorder) << " pixels differ with hotspot 2 lit";

  // Straight from one hotspot into another: the first goes out.
  ASSERT_TRUE(desktop->MoveMouse(Inside(kGoToMenu2).x(), Inside(kGoToMenu2).y()));
  EXPECT_TRUE(Shows(1, kGoToMenu2)) << Differences(1, kGoToMenu2) << " pixels differ with hotspot 1 lit";

  ASSERT_TRUE(desktop->MoveMouse(kWidth - 10, kHeight - 10));
  EXPECT_TRUE(Shows(1, {})) << Differences(1, {}) << " pixels differ after leaving the hotspots";
}

TEST_F(PlayerInteractionTest, HotspotsEndAtTheirRightAndBottomEdges) {
  // The last column inside lights; the first column outside does not.
  ASSERT_TRUE(desktop->MoveMouse(kQuit.right(), kQuit.bottom()));
  EXPECT_TRUE(Shows(1, kQuit)) << Differences(1, kQuit) << " pixels differ at the last pixel inside";
  ASSERT_TRUE(desktop->MoveMouse(kQuit.right() + 1, kQuit.bottom()));
  EXPECT_TRUE(Shows(1, {})) << Differences(1, {}) << " pixels differ just outside";
}

TEST_F(PlayerInteractionTest, ClickOnGoToMenuHotspotShowsTheOtherMenu) {
  ASSERT_TRUE(ClickAt(Inside(kGoToMenu2)));
  // Menu 2 has no hotspot under the pointer, so all of it shows normal.
  EXPECT_TRUE(Shows(2, {})) << Differences(2, {}) << " pixels differ from menu 2";

  // Menu 2's own hotspots work, menu 1's are gone.
  ASSERT_TRUE(desktop->MoveMouse(Inside(kMenu2Quit).x(), Inside(kMenu2Quit).y()));
  EXPECT_TRUE(Shows(2, kMenu2Quit)) << Differences(2, kMenu2Quit) << " pixels differ with menu 2's hotspot lit";
  ASSERT_TRUE(desktop->MoveMouse(Inside(kRunRecorder).x(), Inside(kRunRecorder).y()));
  EXPECT_TRUE(Shows(2, {})) << Differences(2, {}) << " pixels differ over menu 1's hotspot";
}

TEST_F(PlayerInteractionTest, ClickOnRunHotspotStartsTheProgramWithLiteralParameters) {
  ASSERT_TRUE(ClickAt(Inside(kRunRecorder)));
  ASSERT_TRUE(WaitUntil([&] { return project.Exists("arguments.txt"); })) << "the program did not run";
  EXPECT_EQ(project.ReadText("arguments.txt"), kRecordedArguments);
  EXPECT_TRUE(player.running()) << "the player closed although the quit text is FALSE";
  EXPECT_FALSE(player.WaitForExit(Milliseconds(300)).has_value());
}

TEST_F(PlayerInteractionTest, ClickOnQuitHotspotEndsThePlayerWithStatusZero) {
  ASSERT_TRUE(ClickAt(Inside(kQuit)));
  EXPECT_EQ(player.WaitForExit(Milliseconds(10000)), 0);
}

TEST_F(PlayerInteractionTest, QuitHotspotOfTheSecondMenuEndsThePlayer) {
  ASSERT_TRUE(ClickAt(Inside(kGoToMenu2)));
  ASSERT_TRUE(Shows(2, {}));
  ASSERT_TRUE(ClickAt(Inside(kMenu2Quit)));
  EXPECT_EQ(player.WaitForExit(Milliseconds(10000)), 0);
}

}  // namespace
