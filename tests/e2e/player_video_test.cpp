// Menu clips in the player: placed by the alignment setting over the
// picture, and removed, kept or replaced by clicks as the settings say.
#include <gtest/gtest.h>

#include "tests/e2e/support/e2e_test.h"
#include "tests/e2e/support/pixels.h"
#include "tests/e2e/support/settings_text.h"
#include "tests/e2e/support/test_pictures.h"

namespace {

// The sizes are chosen so that every expected placement comes out in whole pixels: a twentieth of
// 320 x 240 is 16 x 12.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kClipWidth = 160;
constexpr int kClipHeight = 120;
const QRect kWindow(0, 0, kWidth, kHeight);
// The Left clip ends at row 179 and the Bottom clip starts at column 80, so this box (columns 10
// to 69, rows 200 to 229) meets neither.
const QRect kRunHotspot(10, 200, 60, 30);   // clear of every clip placement
const QRect kGoToMenu2(250, 200, 60, 30);

// The settings hold exclusive right and bottom edges, while QRect::right() is left + width - 1;
// hence the sums. kRunHotspot becomes "10,200,70,230".
std::string Stored(const QRect& rect) {
  return std::to_string(rect.left()) + "," + std::to_string(rect.top()) + "," +
         std::to_string(rect.left() + rect.width()) + "," + std::to_string(rect.top() + rect.height());
}

// Tests call WriteProject, then StartPlayer, and then poll the screen through the Shows...
// helpers.
class PlayerVideoTest : public EndToEndTest {
 protected:
  // Only menu 1 gets a clip: 8 seconds at 15 frames a second, 120 frames. RunTool yields an
  // optional, so ffmpeg succeeding with no output still passes the assertion.
  void WriteProject(const std::string& alignment, const std::string& selectStyle) {
    ASSERT_TRUE(project.CopyFromBuild("menurun"));
    for (int menu = 1; menu <= 2; ++menu) {
      ASSERT_TRUE(project.WritePicture("menu" + std::to_string(menu) + ".bmp", Normal(menu)));
      ASSERT_TRUE(project.WritePicture("menu" + std::to_string(menu) + "h.bmp", MenuPicture(menu, true, kWidth, kHeight)));
    }
    // A test pattern with a running counter: nothing like the picture, and
    // no two frames alike.
    ASSERT_TRUE(RunTool({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                         "testsrc=size=" + std::to_string(kClipWidth) + "x" + std::to_string(kClipHeight) + ":rate=15",
                         "-t", "8", "-c:v", "mjpeg", "-q:v", "3", project.Path("clip.avi")},
                        OnDisplay(server->display()), Milliseconds(30000)))
        << "ffmpeg could not make the clip";
    // The script changes to its own folder first, so the marker lands in the project whatever
    // working directory it is started with. Tests wait for that marker to know that the click was
    // acted on.
    ASSERT_TRUE(project.WriteScript("started.sh", "#!/bin/sh\ncd \"$(dirname \"$0\")\" && touch started\n"));
    // Entry numbers tie the sections together: rectangle 1 runs the script, rectangle 2 goes to
    // menu 2. Neither quits the player, because the tests look at the screen after the click.
    ASSERT_TRUE(project.WriteText(
        "menurun.ini", SettingsText({{"General", {{"Title", "Video"}}},
                                     {"AviFileName1", {{"1", "clip.avi"}}},
                                     {"AviAlignment", {{"1", alignment}}},
                                     {"AviSelectStyle", {{"1", selectStyle}}},
                                     {"AviPlayBarOn", {{"1", "FALSE"}}},
                                     {"Rectangles1", {{"1", Stored(kRunHotspot)}, {"2", Stored(kGoToMenu2)}}},
                                     {"Executable1", {{"1", "started.sh"}, {"2", "_menu2"}}},
                                     {"QuitAfterExecute1", {{"1", "FALSE"}, {"2", "FALSE"}}}})));
  }

  // The pointer is parked outside the window before the start, so that no hotspot is lit when the
  // first pictures are compared. The assertions here only leave this function, which is why
  // callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void StartPlayer() {
    ASSERT_TRUE(desktop->MoveMouse(1023, 767));
    player = Start("menurun");
    ASSERT_TRUE(player.started());
    // The player follows the pointer only once its window is active.
    ASSERT_TRUE(desktop->FindActiveWindowOf(player.pid())) << "the player shows no active window";
  }

  static BmpSpec Normal(int menu) { return MenuPicture(menu, false, kWidth, kHeight); }

  // Compares the fixture's latest `screen`, not a shot handed in, so it only means something
  // during or after a WaitForScreen.
  int DifferencesIn(int menu, const QRect& area) const {
    return CountDifferentPixels(screen, {0, 0}, ColorsOf(Normal(menu)), area);
  }
  int DifferencesOutside(int menu, const QRect& clip) const {
    int different = 0;
    // Four bands that do not overlap: above, below, left and right of the clip. The lower and
    // right ones are made too large and cut to the window. For the centred clip they hold 19200 +
    // 19200 + 9600 + 9600 = 57600 pixels, the window less the clip.
    for (const QRect& band : {QRect(0, 0, kWidth, clip.top()), QRect(0, clip.bottom() + 1, kWidth, kHeight),
                              QRect(0, clip.top(), clip.left(), clip.height()),
                              QRect(clip.right() + 1, clip.top(), kWidth, clip.height())}) {
      different += DifferencesIn(menu, band.intersected(kWindow));
    }
    return different;
  }
  // The clip covers `clip` (nearly every pixel there is not the picture's)
  // and nothing else.
  bool ShowsClipAt(const QRect& clip) {
    return WaitForScreen([&](const QImage&) {
      // For 160 x 120 more than 17280 of 19200 pixels must differ, which leaves room for pattern
      // pixels that happen to match the picture. Outside the clip not one may differ, so a lit
      // hotspot fails this too.
      return DifferencesIn(1, clip) > clip.width() * clip.height() * 9 / 10 && DifferencesOutside(1, clip) == 0;
    });
  }
  // Compares with the unlit picture over the whole window. After ClickAt the pointer still rests
  // on the hotspot, so this also demands that the hotspot is no longer drawn lit.
  bool ShowsOnlyPicture(int menu) {
    return WaitForScreen([&](const QImage&) { return DifferencesIn(menu, kWindow) == 0; });
  }
  // Does not click when the move fails, since the click would land on whatever lies under the old
  // position.
  bool ClickAt(QPoint point) { return desktop->MoveMouse(point.x(), point.y()) && desktop->Click(); }

  // Destroyed before the members of the base fixture, and its destructor stops the player.
  ChildProcess player;
};

// The expected place follows from the margins: Right starts at 320 - 160 - 16 = 144, Bottom at 240
// - 120 - 12 = 108.
struct PlacementCase {
  const char* alignment;
  QRect clip;  // with the client 320 x 240 and the clip 160 x 120
};

// GoogleTest finds this by argument type and prints the alignment instead of the raw bytes of the
// case.
void PrintTo(const PlacementCase& test, std::ostream* out) { *out << test.alignment; }

class PlayerVideoPlacementTest : public PlayerVideoTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlayerVideoPlacementTest, ClipPlaysSoonAfterStartWhereTheAlignmentPutsIt) {
  WriteProject(GetParam().alignment, "Continue");
  ASSERT_NO_FATAL_FAILURE(StartPlayer());
  const QRect& clip = GetParam().clip;
  EXPECT_TRUE(ShowsClipAt(clip)) << DifferencesIn(1, clip) << " of " << clip.width() * clip.height()
                                 << " pixels in the clip's place are not the picture's; "
                                 << DifferencesOutside(1, clip) << " outside it";
}

// One twentieth of the client size from the named edge, centred along the other axis.
INSTANTIATE_TEST_SUITE_P(Alignments, PlayerVideoPlacementTest,
                         ::testing::Values(PlacementCase{"Center", QRect(80, 60, 160, 120)},
                                           PlacementCase{"Top", QRect(80, 12, 160, 120)},
                                           PlacementCase{"Left", QRect(16, 60, 160, 120)},
                                           PlacementCase{"Right", QRect(144, 60, 160, 120)},
                                           PlacementCase{"Bottom", QRect(80, 108, 160, 120)},
                                           // Not a stored word: centred.
                                           PlacementCase{"center", QRect(80, 60, 160, 120)}),
                         [](const ::testing::TestParamInfo<PlacementCase>& row) {
                           // Index 5 is the lower-case "center" row; the suffix keeps its name
                           // from differing from "Center" by case alone. A row inserted before it
                           // would move the suffix to the wrong case.
                           return std::string(row.param.alignment) + (row.index == 5 ? "LowerCase" : "");
                         });

const QRect kCentred(80, 60, 160, 120);

TEST_F(PlayerVideoTest, StopStyleRemovesTheClipWhenARunHotspotIsClicked) {
  WriteProject("Center", "Stop");
  ASSERT_NO_FATAL_FAILURE(StartPlayer());
  // The clip must be seen first, or a clip that never started would pass as one that was removed.
  ASSERT_TRUE(ShowsClipAt(kCentred)) << "the clip did not start";
  ASSERT_TRUE(ClickAt(kRunHotspot.center()));
  EXPECT_TRUE(WaitUntil([&] { return project.Exists("started"); })) << "the program did not run";
  EXPECT_TRUE(ShowsOnlyPicture(1)) << DifferencesIn(1, kCentred) << " pixels of the clip remain";
}

TEST_F(PlayerVideoTest, ContinueStyleKeepsTheClipPlayingWhenARunHotspotIsClicked) {
  WriteProject("Center", "Continue");
  ASSERT_NO_FATAL_FAILURE(StartPlayer());
  ASSERT_TRUE(ShowsClipAt(kCentred)) << "the clip did not start";
  ASSERT_TRUE(ClickAt(kRunHotspot.center()));
  // Waiting for the marker puts the next screen check after the click has taken effect; before
  // that the clip would be showing under either style.
  ASSERT_TRUE(WaitUntil([&] { return project.Exists("started"); })) << "the program did not run";
  // Also leaves in `screen` the shot that the next step copies as its reference frame.
  ASSERT_TRUE(ShowsClipAt(kCentred));
  // Still playing: a later frame differs from this one.
  const QImage afterClick = screen.copy(kCentred);
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) { return shot.copy(kCentred) != afterClick; }))
      << "the clip stopped moving";
}

TEST_F(PlayerVideoTest, MenuChangeRemovesTheClipWhateverTheStyle) {
  // "Continue" keeps the clip through a click that runs a program, so its removal here can only
  // come from the menu change.
  WriteProject("Center", "Continue");
  ASSERT_NO_FATAL_FAILURE(StartPlayer());
  ASSERT_TRUE(ShowsClipAt(kCentred)) << "the clip did not start";
  ASSERT_TRUE(ClickAt(kGoToMenu2.center()));
  // Menu 2 has no clip of its own.
  EXPECT_TRUE(ShowsOnlyPicture(2)) << DifferencesIn(2, kWindow) << " pixels differ from menu 2";
}

}  // namespace
