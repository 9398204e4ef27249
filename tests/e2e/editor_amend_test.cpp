// The editor amending a finished menu under a real pointer and keyboard:
// the stored hotspots on screen, a move by dragging, Delete, Ctrl+Z putting
// the settings file back byte for byte, and F5 starting the player.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "common/profile_document.h"
#include "tests/e2e/support/editor_test.h"
#include "tests/e2e/support/pixels.h"
#include "tests/e2e/support/recognised_text.h"
#include "tests/e2e/support/test_pictures.h"

namespace {

constexpr std::chrono::milliseconds kPastDoubleClick{800};

const std::string kStored =
    "[Rectangles1]\r\n1=40,30,160,110\r\n2=220,150,340,260\r\n"
    "[Executable1]\r\n1=_menu2\r\n2=readme.txt\r\n"
    "[QuitAfterExecute1]\r\n1=FALSE\r\n2=FALSE\r\n";

class EditorAmendTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(project.WriteText("menurun.ini", kStored));
    ASSERT_NO_FATAL_FAILURE(OpenMenu1());
    origin = EditorGeometry().topLeft();
  }
  // Pixels of `area` that differ from the highlighted picture.
  int Marked(const QImage& shot, const QRect& area) const {
    return CountDifferentPixels(shot, origin, ColorsOf(Lit(1)), area);
  }
  // The outline of a rectangle stands on its border pixels: the border
  // rows differ from the picture, the pixels just outside do not.
  bool Outlined(const QImage& shot, const QRect& rect) const {
    const QRect top(rect.left(), rect.top(), rect.width(), 1);
    const QRect bottom(rect.left(), rect.bottom(), rect.width(), 1);
    // Beside the outline of a hotspot not selected the picture shows.
    const QRect above(rect.left() + 4, rect.top() - 1, rect.width() / 2 - 8, 1);
    const QRect below(rect.left() + 4, rect.bottom() + 1, rect.width() / 2 - 8, 1);
    return Marked(shot, top) > rect.width() / 4 && Marked(shot, bottom) > rect.width() / 4 &&
           Marked(shot, above) == 0 && Marked(shot, below) == 0;
  }
  // The selection's frame: its outline and the two rings round it differ
  // from the picture, the pixels beyond them do not.
  bool Framed(const QImage& shot, const QRect& rect) const {
    const int between = rect.width() / 2 - 8;
    for (int ring = 0; ring <= 2; ++ring) {
      const QRect above(rect.left() + 4, rect.top() - ring, between, 1);
      const QRect below(rect.left() + 4, rect.bottom() + ring, between, 1);
      if (Marked(shot, above) != between || Marked(shot, below) != between) return false;
    }
    return Marked(shot, QRect(rect.left() + 4, rect.top() - 3, between, 1)) == 0 &&
           Marked(shot, QRect(rect.left() + 4, rect.bottom() + 3, between, 1)) == 0;
  }
  void ClickAt(QPoint point) {
    ASSERT_TRUE(desktop->MoveMouse(origin.x() + point.x(), origin.y() + point.y()));
    ASSERT_TRUE(desktop->Click());
  }
  bool StoredAs(const std::string& key, const std::string& rectangle) const {
    return Setting("Rectangles1", key) == rectangle;
  }

  QPoint origin;
};

TEST_F(EditorAmendTest, TheStoredHotspotsAreOutlinedOnScreenAndHHidesThem) {
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) {
    return Outlined(shot, QRect(40, 30, 120, 80)) && Outlined(shot, QRect(220, 150, 120, 110));
  })) << "the stored hotspots are not outlined";
  // Away from the hotspots the picture shows as stored.
  EXPECT_EQ(Marked(screen, QRect(170, 10, 40, 100)), 0);
  // The number and label inside, away from the outline.
  EXPECT_GT(Marked(screen, QRect(43, 33, 60, 12)), 0) << "no label inside hotspot 1";

  ASSERT_TRUE(desktop->Key("h"));
  EXPECT_TRUE(
      WaitForScreen([&](const QImage& shot) { return Marked(shot, QRect(0, 0, kMenuWidth, kMenuHeight)) == 0; }))
      << "H did not hide the hotspots";
  ASSERT_TRUE(desktop->Key("h"));
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) { return Outlined(shot, QRect(40, 30, 120, 80)); }));
}

TEST_F(EditorAmendTest, DraggingASelectedHotspotMovesItAndDeleteRemovesIt) {
  ASSERT_NO_FATAL_FAILURE(ClickAt({100, 70}));
  // The selection is framed, not only marked by its handles.
  ASSERT_TRUE(WaitForScreen([&](const QImage& shot) { return Framed(shot, QRect(40, 30, 120, 80)); }))
      << "the click selected nothing";
  // A press soon after the click would be a double-click, which edits.
  std::this_thread::sleep_for(kPastDoubleClick);
  ASSERT_NO_FATAL_FAILURE(Drag({100, 70}, {130, 90}));
  EXPECT_TRUE(WaitUntil([&] { return StoredAs("1", "70,50,190,130"); }))
      << "menurun.ini holds:\n" << project.ReadText("menurun.ini");
  EXPECT_EQ(Setting("Executable1", "1"), "_menu2");
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) {
    return Framed(shot, QRect(70, 50, 120, 80)) && Marked(shot, QRect(40, 28, 25, 3)) == 0;
  })) << "the moved hotspot is not shown where it went, or its old outline stayed";

  ASSERT_TRUE(desktop->Key("Delete"));
  EXPECT_TRUE(WaitUntil([&] { return !Setting("Rectangles1", "1") && !Setting("Executable1", "1"); }))
      << "menurun.ini holds:\n" << project.ReadText("menurun.ini");
  EXPECT_TRUE(StoredAs("2", "220,150,340,260"));
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) { return Marked(shot, QRect(60, 40, 140, 100)) == 0; }))
      << "the deleted hotspot is still shown";
}

// A resize stores the pointer as a new drag to there would: a release at
// 180,130 gives the right and bottom sides 180 and 130.
TEST_F(EditorAmendTest, AHandleDraggedToAPointStoresThatPoint) {
  ASSERT_NO_FATAL_FAILURE(ClickAt({100, 70}));
  ASSERT_TRUE(WaitForScreen([&](const QImage& shot) { return Framed(shot, QRect(40, 30, 120, 80)); }))
      << "the click selected nothing";
  std::this_thread::sleep_for(kPastDoubleClick);
  ASSERT_NO_FATAL_FAILURE(Drag({159, 109}, {180, 130}));
  EXPECT_TRUE(WaitUntil([&] { return StoredAs("1", "40,30,180,130"); }))
      << "menurun.ini holds:\n" << project.ReadText("menurun.ini");
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) { return Framed(shot, QRect(40, 30, 140, 100)); }))
      << "the resized hotspot is not shown as stored";
}

TEST_F(EditorAmendTest, CtrlZPutsTheFileBackByteForByteAndRedoMakesTheChangeAgain) {
  const std::string before = project.ReadText("menurun.ini");
  ASSERT_NO_FATAL_FAILURE(Drag({200, 20}, {260, 80}));
  ASSERT_NO_FATAL_FAILURE(AnswerHighlightActions("new.sh", {}));
  // The hotspot's three keys are written one after another.
  ASSERT_TRUE(WaitUntil(
      [&] { return StoredAs("3", "200,20,260,80") && Setting("QuitAfterExecute1", "3") == "FALSE"; }))
      << "menurun.ini holds:\n" << project.ReadText("menurun.ini");
  EXPECT_EQ(Setting("Executable1", "1"), "_menu2") << "the new hotspot overwrote a stored one";
  const std::string after = project.ReadText("menurun.ini");

  ASSERT_TRUE(desktop->Key("ctrl+z"));
  EXPECT_TRUE(WaitUntil([&] { return project.ReadText("menurun.ini") == before; }))
      << "menurun.ini holds:\n" << project.ReadText("menurun.ini");
  ASSERT_TRUE(desktop->Key("ctrl+shift+z"));
  EXPECT_TRUE(WaitUntil([&] { return project.ReadText("menurun.ini") == after; })) << "Ctrl+Shift+Z";
  ASSERT_TRUE(desktop->Key("ctrl+z"));
  ASSERT_TRUE(WaitUntil([&] { return project.ReadText("menurun.ini") == before; }));
  ASSERT_TRUE(desktop->Key("ctrl+y"));
  EXPECT_TRUE(WaitUntil([&] { return project.ReadText("menurun.ini") == after; })) << "Ctrl+Y";
}

// What the amending keys do is found in the context menu too: after the
// described items, each with its key, Undo greyed while there is nothing
// to undo, Show Hotspots ticked while they show.
TEST_F(EditorAmendTest, TheContextMenuOffersTheAmendingKeysWithTheirKeys) {
  const std::string before = project.ReadText("menurun.ini");
  // Two deletions and one undo: something to undo and something to redo.
  ASSERT_NO_FATAL_FAILURE(ClickAt({100, 70}));
  ASSERT_TRUE(WaitForScreen([&](const QImage& shot) { return Framed(shot, QRect(40, 30, 120, 80)); }));
  ASSERT_TRUE(desktop->Key("Delete"));
  ASSERT_TRUE(WaitUntil([&] { return !Setting("Rectangles1", "1"); }));
  std::this_thread::sleep_for(kPastDoubleClick);
  ASSERT_NO_FATAL_FAILURE(ClickAt({280, 200}));
  ASSERT_TRUE(WaitForScreen([&](const QImage& shot) { return Framed(shot, QRect(220, 150, 120, 110)); }));
  ASSERT_TRUE(desktop->Key("Delete"));
  ASSERT_TRUE(WaitUntil([&] { return !Setting("Rectangles1", "2"); }));
  ASSERT_TRUE(desktop->Key("ctrl+z"));
  ASSERT_TRUE(WaitUntil([&] { return Setting("Rectangles1", "2").has_value(); }));

  ASSERT_NO_FATAL_FAILURE(OpenContextMenu());
  std::optional<QRect> popup;
  for (const WindowId& window : desktop->WindowsOf(editor.pid()))
    if (window != editorWindow) popup = desktop->WindowGeometry(window);
  ASSERT_TRUE(popup);
  // The reader takes the small "l" of "Ctrl+Y" for an "i" at times.
  const std::vector<std::string> inOrder = {"Close",         "Undo", "Ctrl+Z",        "Redo", "+Y",
                                            "Show Hotspots", "H",    "Try in Player", "F5"};
  std::string recognised;
  EXPECT_TRUE(WaitForScreen([&](const QImage&) {
    recognised = RecognisedText(screen.copy(*popup));
    std::size_t at = 0;
    for (const std::string& text : inOrder) {
      at = recognised.find(text, at);
      if (at == std::string::npos) return false;
    }
    return true;
  })) << "the menu reads:\n" << recognised;
  // From the bottom: Make Hand-on Copy…, Try in Player, Show Hotspots, Redo, Undo.
  for (const char* key : {"Up", "Up", "Up", "Up", "Up", "Return"}) ASSERT_TRUE(desktop->Key(key));
  EXPECT_TRUE(WaitUntil([&] { return project.ReadText("menurun.ini") == before; })) << "Undo from the menu";

  // The first popup gone, so that the keys reach the second one.
  ASSERT_TRUE(WaitUntil([&] { return desktop->WindowsOf(editor.pid()).size() == 1; }));
  ASSERT_NO_FATAL_FAILURE(OpenContextMenu());
  for (const char* key : {"Up", "Up", "Up", "Return"}) ASSERT_TRUE(desktop->Key(key));
  EXPECT_TRUE(
      WaitForScreen([&](const QImage& shot) { return Marked(shot, QRect(0, 0, kMenuWidth, kMenuHeight)) == 0; }))
      << "Show Hotspots from the menu did not hide them";
}

// The demo project edited in place, as the README invites: a new drag on
// menu 1 keeps every stored button, "Read me" first.
class EditorOnTheDemoTest : public EditorTest {};

TEST_F(EditorOnTheDemoTest, ANewHotspotKeepsTheStoredButtons) {
  const std::string generator = (TempProject::BuildBinaryFolder() / "make_demo").string();
  ASSERT_TRUE(RunTool({generator, project.folder().string()}, OnDisplay(server->display()), Milliseconds(60000)))
      << "make_demo failed";
  const std::string stored = project.ReadText("menurun.ini");
  ASSERT_EQ(Setting("Executable1", "1"), "readme.txt");
  ASSERT_FALSE(Setting("Rectangles1", "4"));
  ASSERT_NO_FATAL_FAILURE(OpenMenu1());
  ASSERT_NO_FATAL_FAILURE(Drag({250, 190}, {300, 230}));
  ASSERT_NO_FATAL_FAILURE(AnswerHighlightActions("extra.sh", {}));
  ASSERT_TRUE(WaitUntil([&] { return Setting("QuitAfterExecute1", "4") == "FALSE"; }))
      << "menurun.ini holds:\n" << project.ReadText("menurun.ini");
  EXPECT_EQ(Setting("Rectangles1", "4"), "250,190,300,230");
  EXPECT_EQ(Setting("Executable1", "4"), "extra.sh");
  const ProfileDocument before(stored);
  for (const char* section : {"Rectangles1", "Executable1", "QuitAfterExecute1"})
    for (const char* key : {"1", "2", "3"})
      EXPECT_EQ(Setting(section, key), before.Find(section, key)) << section << "/" << key;
}

// The player, started by the editor, is no child of the test: it is found
// by its program file.
std::optional<pid_t> ProcessRunning(const std::filesystem::path& program) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code linkError;
    const std::filesystem::path exe = std::filesystem::read_symlink(entry.path() / "exe", linkError);
    if (!linkError && exe == program) return static_cast<pid_t>(std::stoi(name));
  }
  return std::nullopt;
}

TEST_F(EditorAmendTest, F5StartsThePlayerOnTheProject) {
  ASSERT_TRUE(project.CopyFromBuild("menurun"));
  for (int menu = 1; menu <= 2; ++menu)
    ASSERT_TRUE(project.WritePicture("menu" + std::to_string(menu) + ".bmp", Normal(menu)));
  const std::string before = project.ReadText("menurun.ini");
  ASSERT_TRUE(desktop->Key("F5"));
  std::optional<pid_t> player;
  ASSERT_TRUE(WaitUntil([&] { return (player = ProcessRunning(project.folder() / "menurun")).has_value(); }))
      << "no player started";
  EXPECT_TRUE(desktop->FindWindowOf(*player)) << "the player shows no window";
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) {
    return CountDifferentPixels(shot, {0, 0}, ColorsOf(Normal(1)), QRect(0, 0, kMenuWidth, kMenuHeight)) == 0;
  })) << "the player does not show menu 1 of the project";
  EXPECT_EQ(project.ReadText("menurun.ini"), before) << "F5 changed the settings";
  ::kill(*player, SIGTERM);
}

}  // namespace
