// The editor under a real pointer and keyboard: it starts centred with its
// picture, opens menu 1's highlighted picture from its context menu, turns a
// drag into a stored hotspot, and the player then lights that hotspot.
#include <gtest/gtest.h>

#include "tests/e2e/support/editor_test.h"
#include "tests/e2e/support/pixels.h"
#include "tests/e2e/support/test_pictures.h"

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

QRect CentredOnScreen(QSize size) {
  // Each half taken on its own, as the editor places its window.
  return QRect(kScreenWidth / 2 - size.width() / 2, kScreenHeight / 2 - size.height() / 2, size.width(),
               size.height());
}

class EditorHotspotTest : public EditorTest {
 protected:
  bool Stored(const std::string& key, const std::string& rectangle, const std::string& action,
              const std::string& quit) const {
    return Setting("Rectangles1", key) == rectangle && Setting("Executable1", key) == action &&
           Setting("QuitAfterExecute1", key) == quit;
  }

  // Ends the editor and starts the player in the same folder.
  ChildProcess StartPlayerOnTheProject() {
    editor.Stop();
    EXPECT_TRUE(project.CopyFromBuild("menurun"));
    for (int menu = 1; menu <= 2; ++menu) {
      EXPECT_TRUE(project.WritePicture("menu" + std::to_string(menu) + ".bmp", Normal(menu)));
    }
    EXPECT_TRUE(desktop->MoveMouse(kScreenWidth - 1, kScreenHeight - 1));
    ChildProcess player = Start("menurun");
    // The player follows the pointer only once its window is active.
    EXPECT_TRUE(player.started() && desktop->FindActiveWindowOf(player.pid())) << "the player shows no active window";
    return player;
  }

  // The player's window shows `menu`, lit inside `lit`.
  bool PlayerShows(int menu, const QRect& lit) {
    const PictureColors normal = ColorsOf(Normal(menu));
    const PictureColors highlighted = ColorsOf(Lit(menu));
    return WaitForScreen([&](const QImage& shot) {
      return CountDifferentPixels(
                 shot, {0, 0},
                 [&](int x, int y) { return lit.contains(x, y) ? highlighted(x, y) : normal(x, y); },
                 QRect(0, 0, kMenuWidth, kMenuHeight)) == 0;
    });
  }
};

TEST_F(EditorHotspotTest, StartsCentredWithItsPictureAndCaption) {
  const QImage splash(QString::fromStdString(project.Path("spotedit.bmp")));
  ASSERT_FALSE(splash.isNull());
  const QRect expected = CentredOnScreen(splash.size());
  EXPECT_TRUE(WaitUntil([&] { return EditorGeometry() == expected; }))
      << "at " << EditorGeometry().x() << "," << EditorGeometry().y() << " size " << EditorGeometry().width() << "x"
      << EditorGeometry().height();
  EXPECT_EQ(desktop->WindowName(editorWindow), "Menurun Wizard");
  const PictureColors splashColors = [&](int x, int y) { return static_cast<unsigned>(splash.pixel(x, y) & 0xFFFFFF); };
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) {
    return CountDifferentPixels(shot, expected.topLeft(), splashColors, splash.rect()) == 0;
  })) << "the start-up picture is not shown as stored";
}

TEST_F(EditorHotspotTest, OpenMenu1ShowsTheHighlightedPictureCentred) {
  ASSERT_NO_FATAL_FAILURE(OpenMenu1());
  const QRect expected = CentredOnScreen(QSize(kMenuWidth, kMenuHeight));
  EXPECT_TRUE(WaitUntil([&] { return EditorGeometry() == expected; }));
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) {
    return CountDifferentPixels(shot, expected.topLeft(), ColorsOf(Lit(1)), QRect(0, 0, kMenuWidth, kMenuHeight)) == 0;
  })) << "menu1h.bmp is not shown as stored";
}

TEST_F(EditorHotspotTest, DragStoresAHotspotThatThePlayerLights) {
  ASSERT_NO_FATAL_FAILURE(OpenMenu1());
  ASSERT_NO_FATAL_FAILURE(Drag({10, 20}, {110, 70}));
  ASSERT_NO_FATAL_FAILURE(AnswerHighlightActions("record.sh", {}));
  EXPECT_TRUE(WaitUntil([&] { return Stored("1", "10,20,110,70", "record.sh", "FALSE"); }))
      << "menurun.ini holds:\n" << project.ReadText("menurun.ini");

  ChildProcess player = StartPlayerOnTheProject();
  ASSERT_TRUE(player.running());
  ASSERT_TRUE(PlayerShows(1, {}));
  ASSERT_TRUE(desktop->MoveMouse(60, 45));
  // Stored corners are the press and the release point; right and bottom lie outside.
  EXPECT_TRUE(PlayerShows(1, QRect(10, 20, 100, 50))) << "the stored hotspot does not light";
}

TEST_F(EditorHotspotTest, ClosingTheActionsDialogRepaintsThePictureOverTheDragOutline) {
  ASSERT_NO_FATAL_FAILURE(OpenMenu1());
  const QPoint origin = CentredOnScreen(QSize(kMenuWidth, kMenuHeight)).topLeft();
  const PictureColors picture = ColorsOf(Lit(1));
  const QRect whole(0, 0, kMenuWidth, kMenuHeight);
  ASSERT_TRUE(WaitForScreen([&](const QImage& shot) { return CountDifferentPixels(shot, origin, picture, whole) == 0; }));
  ASSERT_NO_FATAL_FAILURE(Drag({10, 20}, {110, 70}));
  ASSERT_TRUE(WaitForDialog("Configure Highlight Actions")) << "the drag opened no dialog";
  // The outline's corner at the press point, beside the dialog, which lies
  // over the window's middle; inside the outline the picture shows.
  const QRect besideTheDialog(8, 18, 30, 40);
  ASSERT_TRUE(WaitForScreen(
      [&](const QImage& shot) { return CountDifferentPixels(shot, origin, picture, besideTheDialog) > 0; }))
      << "no outline was drawn";
  EXPECT_EQ(CountDifferentPixels(desktop->Screenshot(), origin, picture, QRect(12, 22, 30, 40)), 0)
      << "the drag filled its outline";
  ASSERT_TRUE(desktop->Key("Escape"));
  ASSERT_TRUE(WaitUntil([&] { return desktop->WindowsOf(editor.pid()).size() == 1; })) << "the dialog stayed open";
  // The window the dialog uncovers is repainted whole, outline and all.
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) { return CountDifferentPixels(shot, origin, picture, whole) == 0; }))
      << "the drag's outline stayed on the picture";
  EXPECT_FALSE(Setting("Rectangles1", "1")) << "a cancelled hotspot was stored";
}

TEST_F(EditorHotspotTest, TheContextMenuOpenedDuringADragLeavesTheDragOn) {
  ASSERT_NO_FATAL_FAILURE(OpenMenu1());
  const QPoint origin = EditorGeometry().topLeft();
  ASSERT_TRUE(desktop->MoveMouse(origin.x() + 10, origin.y() + 20));
  ASSERT_TRUE(desktop->MouseDown());
  ASSERT_TRUE(desktop->MoveMouse(origin.x() + 40, origin.y() + 40));
  ASSERT_TRUE(desktop->Click(3));
  ASSERT_TRUE(WaitUntil([&] { return desktop->WindowsOf(editor.pid()).size() > 1; })) << "no context menu";
  ASSERT_TRUE(desktop->Key("Escape"));
  ASSERT_TRUE(WaitUntil([&] { return desktop->WindowsOf(editor.pid()).size() == 1; })) << "the menu stayed open";
  for (int step = 1; step <= 5; ++step)
    ASSERT_TRUE(desktop->MoveMouse(origin.x() + 40 + 14 * step, origin.y() + 40 + 6 * step));
  ASSERT_TRUE(desktop->MouseUp());
  ASSERT_NO_FATAL_FAILURE(AnswerHighlightActions("after.sh", {}));
  EXPECT_TRUE(WaitUntil([&] { return Stored("1", "10,20,110,70", "after.sh", "FALSE"); }))
      << "menurun.ini holds:\n" << project.ReadText("menurun.ini");
}

TEST_F(EditorHotspotTest, EachDragTakesTheNextNumberAndAListChoiceGoesToThatMenu) {
  ASSERT_NO_FATAL_FAILURE(OpenMenu1());
  // A program that closes the player: the box is ticked from the keyboard.
  ASSERT_NO_FATAL_FAILURE(Drag({20, 200}, {120, 260}));
  ASSERT_NO_FATAL_FAILURE(AnswerHighlightActions("..\\bin\\setup.exe", {"Tab", "space"}));
  // A change to menu 2, chosen in the list: edit, box, OK, Cancel, list.
  ASSERT_NO_FATAL_FAILURE(Drag({200, 40}, {300, 120}));
  ASSERT_NO_FATAL_FAILURE(AnswerHighlightActions("", {"Tab", "Tab", "Tab", "Tab", "Down", "Down"}));
  EXPECT_TRUE(WaitUntil([&] {
    return Stored("1", "20,200,120,260", "..\\bin\\setup.exe", "TRUE") && Stored("2", "200,40,300,120", "_menu2", "FALSE");
  })) << "menurun.ini holds:\n" << project.ReadText("menurun.ini");

  ChildProcess player = StartPlayerOnTheProject();
  ASSERT_TRUE(player.running());
  ASSERT_TRUE(desktop->MoveMouse(250, 80));
  ASSERT_TRUE(PlayerShows(1, QRect(200, 40, 100, 80))) << "hotspot 2 does not light";
  ASSERT_TRUE(desktop->Click());
  EXPECT_TRUE(PlayerShows(2, {})) << "the click did not go to menu 2";
}

}  // namespace
