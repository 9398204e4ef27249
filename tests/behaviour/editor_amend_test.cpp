// Stored hotspots on show, their numbering, and amending one of them:
// select, move, resize, nudge, delete and re-edit.
#include <functional>

#include "common/image_painting.h"
#include "tests/behaviour/editor_test_fixture.h"
#include "tests/support/piped_program.h"

namespace {

using namespace editor_test;

const std::string kThreeHotspots =
    "[Rectangles1]\r\n1=10,10,60,40\r\n2=100,20,150,60\r\n3=20,100,90,150\r\n"
    "[Executable1]\r\n1=..\\bin\\setup.exe -q\r\n2=_menu2\r\n3=\r\n"
    "[QuitAfterExecute1]\r\n1=TRUE\r\n2=FALSE\r\n3=FALSE\r\n";

class EditorAmendTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    WriteSplash(300, 200);
    WriteHighlight(1, 300, 200);
    WriteHighlight(2, 300, 200);
  }
  // Menu 1 open with the three hotspots stored, repainted.
  EditorDialog& StartOnMenuOne(const std::string& settingsText = kThreeHotspots) {
    WriteSettings(settingsText);
    return EditorTest::StartOnMenuOne();
  }
  void Repaint() {
    recorder.calls.clear();
    dialog->OnEraseBkgnd();
  }
  bool IsOutline(Point at, const Rect& rect) {
    return Pixel(at.x, at.y) == OnScreen(OutlinePixel(at.x - rect.left, at.y - rect.top));
  }
  const std::uint32_t picture = OnScreen(HighlightColour(1));
};

TEST_F(EditorAmendTest, StoredHotspotsAreOutlinedOnTheirBorderPixelsWithNumberAndLabel) {
  StartOnMenuOne();
  Repaint();
  const Rect first{10, 10, 60, 40};
  for (Point border : {Point{10, 10}, Point{59, 10}, Point{10, 39}, Point{59, 39}, Point{35, 39}})
    EXPECT_TRUE(IsOutline(border, first)) << border.x << "," << border.y;
  for (Point off : {Point{60, 20}, Point{35, 40}, Point{9, 20}, Point{35, 30}})
    EXPECT_EQ(Pixel(off.x, off.y), picture) << off.x << "," << off.y;
  EXPECT_EQ(recorder.CallsStartingWith("DrawTextInBox"),
            (std::vector<std::string>{"DrawTextInBox 12 12 58 38 [1 setup.exe] ffffff 000000",
                                      "DrawTextInBox 102 22 148 58 [2 menu 2] ffffff 000000",
                                      "DrawTextInBox 22 102 88 148 [3] ffffff 000000"}));
}

TEST_F(EditorAmendTest, HHidesAndShowsTheHotspotsAndTheSplashShowsNone) {
  WriteSettings(kThreeHotspots);
  EditorDialog& editor = Start();
  Repaint();
  EXPECT_TRUE(recorder.CallsStartingWith("DrawTextInBox").empty()) << "the start-up picture is no menu";
  editor.OpenMenuImage(1);
  EXPECT_TRUE(Key('H'));
  EXPECT_FALSE(editor.showHotspots);
  Repaint();
  EXPECT_TRUE(recorder.CallsStartingWith("DrawTextInBox").empty());
  EXPECT_EQ(Pixel(10, 10), picture);
  EXPECT_TRUE(Key('H'));
  Repaint();
  EXPECT_EQ(recorder.CallsStartingWith("DrawTextInBox").size(), 3u);
}

struct NumberingCase {
  const char* name;
  std::string settings;
  std::string expectedKey;
};

TEST_F(EditorAmendTest, ANewHotspotTakesTheNumberAboveEveryStoredOneAndOverwritesNothing) {
  const NumberingCase cases[] = {
      {"none stored", "", "1"},
      {"three stored", kThreeHotspots, "4"},
      {"a gap below the highest", "[Rectangles1]\r\n7=1,1,5,5\r\n2=1,1,5,5\r\n", "8"},
      {"keys that are no numbers", "[Rectangles1]\r\nabc=1,1,5,5\r\n07=1,1,5,5\r\n", "1"},
      {"another menu's keys", "[Rectangles2]\r\n9=1,1,5,5\r\n", "1"},
  };
  for (const NumberingCase& numbering : cases) {
    EditorDialog& editor = StartOnMenuOne(numbering.settings);
    AnswerActions({"new.exe", -1, 0, true});
    Drag(Point{200, 100}, Point{250, 150});
    EXPECT_EQ(Stored("Rectangles1", numbering.expectedKey), "200,100,250,150") << numbering.name;
    EXPECT_EQ(Stored("Executable1", numbering.expectedKey), "new.exe") << numbering.name;
    EXPECT_EQ(editor.hotspotCount, 1) << numbering.name;
    if (numbering.settings == kThreeHotspots) {
      EXPECT_EQ(Stored("Executable1", "1"), "..\\bin\\setup.exe -q");
    }
  }
}

TEST_F(EditorAmendTest, AfterAnEraseNumberingGoesOnAsBeforeAndAFiftiethHotspotIsTheLast) {
  WriteHighlight(5, 300, 200);
  EditorDialog& editor = StartOnMenuOne();
  AnswerActions({"a.exe", -1, 0, true});
  Drag(Point{200, 100}, Point{250, 150});
  recorder.fileDialogAnswers.push_back((workDir / "menu5h.bmp").string());
  editor.OpenSpecificImage();
  Drag(Point{200, 100}, Point{250, 150});
  EXPECT_EQ(Stored("Rectangles5", "2"), "200,100,250,150");

  std::string full = "[Rectangles1]\r\n50=1,1,5,5\r\n";
  StartOnMenuOne(full);
  const std::string before = *SettingsBytes();
  Drag(Point{200, 100}, Point{250, 150});
  EXPECT_EQ(ActionsDialogRuns(), 0) << "the dialog asked for a hotspot that cannot be stored";
  EXPECT_EQ(recorder.CallsStartingWith("ShowMessageBox"),
            std::vector<std::string>{"ShowMessageBox Menu 1 cannot take another hotspot: the player reads hotspot "
                                     "numbers 1 to 50 only. Nothing was stored."});
  EXPECT_EQ(SettingsBytes(), before);
}

TEST_F(EditorAmendTest, AClickWithoutMovementSelectsTheHotspotUnderItAndStoresNothing) {
  EditorDialog& editor = StartOnMenuOne();
  AnswerActions({"a.exe", -1, 0, true});
  const std::string before = *SettingsBytes();
  Click(Point{120, 30});
  EXPECT_EQ(editor.selectedHotspot, 2);
  EXPECT_EQ(ActionsDialogRuns(), 0);
  Repaint();
  // Handles on the corners and the middles of the sides.
  for (Point handle : {Point{100, 20}, Point{149, 20}, Point{100, 59}, Point{149, 59}, Point{124, 20}})
    EXPECT_EQ(Pixel(handle.x, handle.y), kWhite) << handle.x << "," << handle.y;
  EXPECT_EQ(Pixel(98, 18), kBlack);
  Click(Point{250, 180});
  EXPECT_EQ(editor.selectedHotspot, 0);
  EXPECT_EQ(ActionsDialogRuns(), 0);
  EXPECT_EQ(SettingsBytes(), before);
  // Escape takes the selection away first, and only then ends the editor.
  Click(Point{30, 20});
  EXPECT_EQ(editor.selectedHotspot, 1);
  EXPECT_TRUE(Key(kKeyEscape));
  EXPECT_EQ(editor.selectedHotspot, 0);
  EXPECT_FALSE(Key(kKeyEscape));
  EXPECT_FALSE(Key(kKeyReturn));
}

// Handles alone are five pixels: the selected hotspot's frame is a band of
// a white and a black ring round its outline, so that one of them shows
// against any picture, and its label changes colours.
TEST_F(EditorAmendTest, TheSelectionIsFramedSoThatItStandsOutOnLightAndDarkPictures) {
  for (const std::uint32_t colour : {0x101010u, 0xf0f0f0u, 0x808080u}) {
    WriteSolidPicture(workDir / "menu1h.bmp", 300, 200, colour);
    EditorDialog& editor = StartOnMenuOne();
    Click(Point{120, 30});
    ASSERT_EQ(editor.selectedHotspot, 2);
    Repaint();
    // Along the top and the left side, between the handles.
    for (const Point white : {Point{110, 19}, Point{99, 40}, Point{140, 60}, Point{150, 50}})
      EXPECT_EQ(Pixel(white.x, white.y), kWhite) << std::hex << colour << std::dec << " " << white.x << "," << white.y;
    for (const Point black : {Point{110, 18}, Point{98, 40}, Point{140, 61}, Point{151, 50}})
      EXPECT_EQ(Pixel(black.x, black.y), kBlack) << std::hex << colour << std::dec << " " << black.x << "," << black.y;
    // The hotspots not selected have their outline only.
    for (const Point beside : {Point{30, 9}, Point{30, 8}, Point{9, 20}, Point{8, 20}})
      EXPECT_EQ(Pixel(beside.x, beside.y), OnScreen(colour)) << beside.x << "," << beside.y;
    EXPECT_EQ(recorder.CallsStartingWith("DrawTextInBox"),
              (std::vector<std::string>{"DrawTextInBox 12 12 58 38 [1 setup.exe] ffffff 000000",
                                        "DrawTextInBox 102 22 148 58 [2 menu 2] 000000 ffffff",
                                        "DrawTextInBox 22 102 88 148 [3] ffffff 000000"}));
  }
}

// A message box runs while the window can be repainted (another window
// moved over it, a window manager's expose): what is drawn then is the
// picture on show with its own hotspots, as before the box.
TEST_F(EditorAmendTest, TheOutlinesStayWhileAMessageBoxIsUp) {
  struct BoxCase {
    const char* name;
    std::string settings;
    std::function<void(EditorDialog&)> show;
  };
  const BoxCase cases[] = {
      // Menu 2 on show with a hotspot of its own; there is no menu 3.
      {"no more menus", kThreeHotspots + "[Rectangles2]\r\n1=200,120,260,180\r\n",
       [](EditorDialog& editor) {
         editor.OpenMenuImage(2);
         editor.OpenMenuImage(2);
       }},
      {"not a highlight file", kThreeHotspots,
       [this](EditorDialog& editor) {
         recorder.fileDialogAnswers.push_back((workDir / "notes.bmp").string());
         editor.OpenSpecificImage();
       }},
      {"clear, answered no", kThreeHotspots, [](EditorDialog& editor) { editor.ClearProject(); }},
      {"no player", kThreeHotspots, [](EditorDialog& editor) { editor.StartPlayer(); }},
      {"undo refused", kThreeHotspots,
       [this](EditorDialog& editor) {
         Click(Point{30, 20});
         Key(kKeyDelete);
         WriteSettings(*SettingsBytes() + "; by hand\r\n");
         editor.Undo();
       }},
  };
  for (const BoxCase& box : cases) {
    EditorDialog& editor = StartOnMenuOne(box.settings);
    std::vector<std::string> labelsDuringBox;
    recorder.duringMessageBox = [&] {
      const std::size_t start = recorder.calls.size();
      editor.OnEraseBkgnd();
      for (std::size_t call = start; call < recorder.calls.size(); ++call)
        if (recorder.calls[call].rfind("DrawTextInBox", 0) == 0) labelsDuringBox.push_back(recorder.calls[call]);
    };
    box.show(editor);
    recorder.duringMessageBox = nullptr;
    ASSERT_EQ(recorder.CallsStartingWith("ShowMessageBox").size(), 1u) << box.name;
    Repaint();
    EXPECT_FALSE(labelsDuringBox.empty()) << box.name;
    EXPECT_EQ(labelsDuringBox, recorder.CallsStartingWith("DrawTextInBox")) << box.name;
  }
}

TEST_F(EditorAmendTest, DraggingTheSelectionMovesItAndAHandleResizesItWithoutATrail) {
  EditorDialog& editor = StartOnMenuOne();
  Click(Point{120, 30});
  editor.OnLButtonDown(Point{120, 30});
  editor.OnMouseMove(Point{170, 60});
  EXPECT_TRUE(IsOutline(Point{150, 50}, Rect{150, 50, 200, 90}));
  editor.OnMouseMove(Point{140, 40});
  EXPECT_EQ(Pixel(199, 70), picture) << "the earlier outline stayed";
  editor.OnLButtonUp(Point{130, 35});
  EXPECT_EQ(Stored("Rectangles1", "2"), "110,25,160,65");
  EXPECT_EQ(Stored("Executable1", "2"), "_menu2");
  EXPECT_EQ(ActionsDialogRuns(), 0);

  // The bottom right handle of the moved hotspot, let go where it was
  // taken: nothing changes, though the handle lies inside the right side.
  const std::string moved = *SettingsBytes();
  editor.OnLButtonDown(Point{159, 64});
  editor.OnLButtonUp(Point{159, 64});
  EXPECT_EQ(SettingsBytes(), moved);
  // Dragged on, it stores the pointer as a new drag to there stores it.
  editor.OnLButtonDown(Point{159, 64});
  editor.OnMouseMove(Point{199, 99});
  EXPECT_TRUE(IsOutline(Point{198, 98}, Rect{110, 25, 199, 99})) << "the outline is not what is stored";
  editor.OnLButtonUp(Point{180, 155});
  EXPECT_EQ(Stored("Rectangles1", "2"), "110,25,180,155");
  // The left middle handle, past the right side: the corners stay in order.
  editor.OnLButtonDown(Point{110, 90});
  editor.OnLButtonUp(Point{250, 90});
  EXPECT_EQ(Stored("Rectangles1", "2"), "180,25,250,155");
  EXPECT_EQ(editor.selectedHotspot, 2);

  // A new drag to the same point stores the same right and bottom.
  AnswerActions({"a.exe", -1, 0, true});
  Drag(Point{10, 160}, Point{180, 155});
  EXPECT_EQ(Stored("Rectangles1", "4"), "10,155,180,160");
}

TEST_F(EditorAmendTest, ArrowKeysMoveTheSelectionByOneOrTenAndKeepItOnThePicture) {
  struct ArrowCase {
    int key;
    bool shift;
    std::string stored;
  };
  const ArrowCase cases[] = {
      {kKeyLeft, false, "9,10,59,40"},  {kKeyRight, false, "11,10,61,40"}, {kKeyUp, false, "10,9,60,39"},
      {kKeyDown, false, "10,11,60,41"}, {kKeyRight, true, "20,10,70,40"},  {kKeyUp, true, "10,0,60,30"},
  };
  for (const ArrowCase& arrow : cases) {
    EditorDialog& editor = StartOnMenuOne();
    Click(Point{30, 20});
    EXPECT_TRUE(Key(arrow.key, KeyModifiers{.shift = arrow.shift}));
    EXPECT_EQ(Stored("Rectangles1", "1"), arrow.stored) << arrow.key << " " << arrow.shift;
    EXPECT_EQ(editor.selectedHotspot, 1);
  }
  // Without a selection the arrows are not the editor's.
  StartOnMenuOne();
  EXPECT_FALSE(Key(kKeyLeft));
}

TEST_F(EditorAmendTest, DeleteRemovesTheThreeKeysAndTheOthersKeepTheirNumbers) {
  EditorDialog& editor = StartOnMenuOne();
  Click(Point{120, 30});
  EXPECT_TRUE(Key(kKeyDelete));
  EXPECT_EQ(editor.selectedHotspot, 0);
  for (const char* section : {"Rectangles1", "Executable1", "QuitAfterExecute1"}) {
    EXPECT_FALSE(Stored(section, "2")) << section;
    EXPECT_TRUE(Stored(section, "1")) << section;
    EXPECT_TRUE(Stored(section, "3")) << section;
  }
  EXPECT_EQ(Stored("Rectangles1", "3"), "20,100,90,150");
  Repaint();
  EXPECT_EQ(recorder.CallsStartingWith("DrawTextInBox").size(), 2u);
}

TEST_F(EditorAmendTest, EnterOrADoubleClickReEditsTheSelectionUnderItsOwnNumber) {
  EditorDialog& editor = StartOnMenuOne();
  ActionsOffer offered;
  // The program and the quit box stay as they opened; only the list changes.
  AnswerActions({"..\\bin\\setup.exe -q", 4, 1, true}, &offered);
  Click(Point{30, 20});
  EXPECT_TRUE(Key(kKeyReturn));
  EXPECT_EQ(offered.program.text, "..\\bin\\setup.exe -q");
  EXPECT_EQ(offered.list.selection, -1);
  EXPECT_EQ(offered.quit.check, 1);
  EXPECT_EQ(Stored("Executable1", "1"), "_menu5");
  EXPECT_EQ(Stored("QuitAfterExecute1", "1"), "TRUE");
  EXPECT_EQ(Stored("Rectangles1", "1"), "10,10,60,40");
  EXPECT_FALSE(Stored("Rectangles1", "4"));

  // A double-click: press, release, then the double-click in place of the
  // second press.
  AnswerActions({"other.exe", -1, 0, true}, &offered);
  Click(Point{120, 30});
  editor.OnLButtonDblClk(Point{120, 30});
  editor.OnLButtonUp(Point{120, 30});
  EXPECT_EQ(offered.program.text, "");
  EXPECT_EQ(offered.list.selection, 1);
  EXPECT_EQ(offered.quit.check, 0);
  EXPECT_EQ(Stored("Executable1", "2"), "other.exe");
  EXPECT_EQ(ActionsDialogRuns(), 2);
}

TEST_F(EditorAmendTest, F5StartsThePlayerBesideTheEditorOnThisProjectOrSaysThereIsNone) {
  EditorDialog& editor = StartOnMenuOne();
  const std::string before = *SettingsBytes();
  EXPECT_TRUE(Key(kKeyF5));
  const std::string player = (programDir / ProgramFileName("menurun")).string();
  EXPECT_EQ(recorder.CallsStartingWith("ShowMessageBox"),
            std::vector<std::string>{"ShowMessageBox There is no player to start: " + player + " is not there."});
  EXPECT_TRUE(recorder.CallsStartingWith("ShellExecuteFile").empty());

  std::ofstream(player) << "a player";
  recorder.calls.clear();
  EXPECT_TRUE(Key(kKeyF5));
  EXPECT_EQ(recorder.calls,
            std::vector<std::string>{"ShellExecuteFile open [" + player + "] [\"" + programDir.string() + "\"] 1"});
  EXPECT_EQ(SettingsBytes(), before);
  EXPECT_EQ(editor.history.NextUndo(), nullptr);
}

}  // namespace
