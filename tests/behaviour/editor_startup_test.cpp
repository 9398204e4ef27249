#include <algorithm>

#include "editor/editor_app.h"
#include "tests/behaviour/editor_test_fixture.h"

namespace {

using namespace editor_test;

class EditorStartupTest : public EditorTest {};

TEST_F(EditorStartupTest, ShowsTheStartUpPictureCentredOnTheDesktop) {
  WriteSplash(641, 481);
  EditorDialog& editor = Launch();

  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"SetIcon 128 big", "SetIcon 128 small",
                                                      "MoveWindow 192 144 647 506", "SetCaption Menurun Wizard"}));
  EXPECT_EQ(host().caption(), "Menurun Wizard");
  // Placed as described, the window is kept on the screen by its host,
  // which scrolls a picture larger than the screen.
  EXPECT_TRUE(host().keptOnScreen);
  EXPECT_EQ(editor.clientRect, (Rect{0, 0, 641, 481}));
  EXPECT_EQ(editor.images.imageWidth(), 641);
  EXPECT_EQ(editor.images.imageHeight(), 481);
  EXPECT_EQ(editor.currentMenu, 1);
  EXPECT_EQ(editor.hotspotCount, 0);
  EXPECT_FALSE(editor.dragging);
  EXPECT_EQ(editor.images.paintSlot(), 0);
  EXPECT_EQ(editor.screenDC, &host().dc());
  EXPECT_EQ(editor.modulePath, recorder.modulePath);
  EXPECT_EQ(editor.settingsPath, (programDir / "menurun.ini").string());
  EXPECT_EQ(editor.splashPath, (programDir / "spotedit.bmp").string());
  EXPECT_EQ(settings->path(), editor.settingsPath);
  EXPECT_EQ(editor.OnQueryDragIcon(), 128u);
  // Start-up writes nothing.
  EXPECT_FALSE(SettingsBytes());
}

struct PlacementCase {
  Rect desktop;
  int edge, bar, width, height;
  std::string move;
};

TEST_F(EditorStartupTest, PlacementHalvesEachTermAndAddsTheFrameMetrics) {
  const PlacementCase cases[] = {
      // Halving each term on its own: 512 - 320, where (1024 - 641) / 2 would give 191.
      {{0, 0, 1024, 768}, 2, 19, 641, 481, "MoveWindow 192 144 647 506"},
      {{0, 0, 800, 600}, 4, 10, 301, 201, "MoveWindow 250 200 313 223"},
      // A picture larger than the desktop starts above and left of it.
      {{0, 0, 800, 600}, 2, 19, 1001, 701, "MoveWindow -100 -50 1007 726"},
      // Only the desktop's right and bottom count.
      {{100, 100, 1280, 1024}, 2, 19, 200, 100, "MoveWindow 540 462 206 125"},
  };
  for (const PlacementCase& placement : cases) {
    recorder.desktop = placement.desktop;
    recorder.metrics[kMetricEdgeHeight] = placement.edge;
    recorder.metrics[kMetricMenuHeight] = placement.bar;
    WriteSplash(placement.width, placement.height);
    recorder.calls.clear();
    Launch();
    EXPECT_EQ(recorder.CallsStartingWith("MoveWindow"), std::vector<std::string>{placement.move})
        << placement.width << " x " << placement.height;
  }
}

TEST_F(EditorStartupTest, ATopDownPictureGetsAWindowAsHighAsItsRows) {
  // Rows stored top-down: the upper half in one colour, the lower in another.
  const auto writeTopDown = [](const fs::path& path, int width, int rows, std::uint32_t top, std::uint32_t bottom) {
    BmpSpec bmp;
    bmp.width = width;
    bmp.height = -rows;
    bmp.pixel = [=](int, int y) { return y < rows / 2 ? top : bottom; };
    ASSERT_TRUE(WriteFileBytes(path.string(), MakeBmp(bmp)));
  };
  writeTopDown(programDir / "spotedit.bmp", 300, 200, kSplashColour, HighlightColour(9));
  EditorDialog& editor = Launch();
  // 512 - 150, 384 - 100; 300 + 3 * 2, 200 + 19 + 3 * 2.
  EXPECT_EQ(recorder.CallsStartingWith("MoveWindow"), std::vector<std::string>{"MoveWindow 362 284 306 225"});
  EXPECT_EQ(editor.clientRect, (Rect{0, 0, 300, 200}));
  editor.OnEraseBkgnd();
  EXPECT_EQ(Pixel(10, 0), OnScreen(kSplashColour));
  EXPECT_EQ(Pixel(10, 199), OnScreen(HighlightColour(9)));

  // A menu's picture opened later is placed the same way.
  writeTopDown(workDir / HighlightName(1), 200, 100, HighlightColour(1), HighlightColour(2));
  recorder.calls.clear();
  editor.OpenMenuImage(1);
  EXPECT_EQ(recorder.CallsStartingWith("MoveWindow"), std::vector<std::string>{"MoveWindow 412 334 206 125"});
  EXPECT_EQ(editor.clientRect, (Rect{0, 0, 200, 100}));
  editor.OnEraseBkgnd();
  EXPECT_EQ(Pixel(10, 0), OnScreen(HighlightColour(1)));
  EXPECT_EQ(Pixel(10, 99), OnScreen(HighlightColour(2)));
}

TEST_F(EditorStartupTest, EraseBackgroundPaintsTheWholePictureFromSlotZero) {
  WriteSplash(300, 200);
  EditorDialog& editor = Launch();
  ASSERT_EQ(Pixel(150, 100), kBlack);  // nothing painted before the repaint

  EXPECT_TRUE(editor.OnEraseBkgnd());
  for (Point point : {Point{0, 0}, Point{299, 0}, Point{0, 199}, Point{299, 199}, Point{150, 100}})
    EXPECT_EQ(Pixel(point.x, point.y), OnScreen(kSplashColour)) << point.x << "," << point.y;
  EXPECT_EQ(recorder.CallsStartingWith("Flush").back(), "Flush 0 0 300 200");
}

TEST_F(EditorStartupTest, WithoutTheStartUpPictureTellsTheAuthorAndCloses) {
  const std::string message =
      "ShowMessageBox SPOTEDIT.EXE can't load SPOTEDIT.BMP. Please make sure they are both in the same sub-directory";
  for (bool present : {false, true}) {
    // Absent, or present but no bitmap.
    if (present) std::ofstream(programDir / "spotedit.bmp") << "not a picture";
    recorder.calls.clear();
    EditorDialog& editor = Launch();
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"SetIcon 128 big", "SetIcon 128 small", message, "PostClose"}));
    EXPECT_EQ(host().caption(), "");
    EXPECT_TRUE(host().closePosted());
    EXPECT_EQ(editor.currentMenu, 1);
  }
}

TEST_F(EditorStartupTest, TheApplicationRunsOneEditorAndEndsWithoutAMessageLoop) {
  WriteSplash();
  EditorApp app(recorder.platform());
  ASSERT_EQ(Application::Current(), &app);
  EditorDialog* seen = nullptr;
  recorder.modalScripts[EditorDialog::kTemplateId] = [&](RecordingHost& window) {
    seen = activeEditor;
    EXPECT_EQ(static_cast<Dialog*>(activeEditor), window.dialog());
    EXPECT_EQ(window.caption(), "Menurun Wizard");
    window.dialog()->OnCancel();
  };
  EXPECT_FALSE(app.InitInstance());
  EXPECT_NE(seen, nullptr);
  EXPECT_EQ(activeEditor, nullptr);
  EXPECT_EQ(app.settings().path(), (programDir / "menurun.ini").string());
  EXPECT_EQ(recorder.CallsStartingWith("RunModal"), std::vector<std::string>{"RunModal 102"});
}

TEST_F(EditorStartupTest, AStartUpFailureEndsTheModalRunOnceTheCloseIsProcessed) {
  EditorApp app(recorder.platform());
  EXPECT_FALSE(app.InitInstance());
  const std::vector<std::string>& calls = recorder.calls;
  const auto close = std::find(calls.begin(), calls.end(), "PostClose");
  ASSERT_NE(close, calls.end());
  EXPECT_EQ(std::vector<std::string>(close, calls.end()),
            (std::vector<std::string>{"PostClose", "EndDialog 2", "EndModal 102"}));
}

TEST_F(EditorStartupTest, AMinimisedWindowDrawsItsIconCentred) {
  WriteSplash(300, 200);
  EditorDialog& editor = Start();
  editor.OnPaint();
  EXPECT_TRUE(recorder.CallsStartingWith("DrawIcon").empty());

  host().iconic = true;
  editor.OnPaint();
  // (300 - 32 + 1) / 2 and (200 - 32 + 1) / 2.
  EXPECT_EQ(recorder.CallsStartingWith("DrawIcon"), std::vector<std::string>{"DrawIcon 134 84"});
}

TEST_F(EditorStartupTest, PalettesAreRealisedOnRequestAndDeletedWithTheWindow) {
  BmpSpec bmp;
  bmp.width = 40;
  bmp.height = 30;
  bmp.bitCount = 8;
  bmp.colorTable.assign(16, 0x102030);
  bmp.pixel = [](int, int) { return 3u; };
  ASSERT_TRUE(WriteFileBytes((programDir / "spotedit.bmp").string(), MakeBmp(bmp)));
  EditorDialog& editor = Start();
  ASSERT_NE(editor.images.palette(0), nullptr);

  EXPECT_TRUE(editor.OnQueryNewPalette());
  EXPECT_EQ(recorder.CallsStartingWith("SelectPalette").front(), "SelectPalette 16 foreground");
  EXPECT_FALSE(recorder.CallsStartingWith("RealizePalette").empty());

  // Changed system colours repaint; a refused palette is told.
  recorder.calls.clear();
  host().dc().realizeChanges = 1;
  EXPECT_TRUE(editor.OnQueryNewPalette());
  EXPECT_EQ(recorder.CallsStartingWith("InvalidateRect"), std::vector<std::string>{"InvalidateRect erase"});
  host().dc().failSelect = true;
  EXPECT_TRUE(editor.OnQueryNewPalette());
  EXPECT_EQ(recorder.CallsStartingWith("ShowMessageBox"), std::vector<std::string>{"ShowMessageBox SelectPallete failed"});
  host().dc().failSelect = false;

  editor.OnDestroy();
  EXPECT_EQ(editor.images.palette(0), nullptr);
  // The picture stays until the dialog ends.
  EXPECT_NE(editor.images.image(0), nullptr);
}

}  // namespace
