#include <algorithm>

#include "common/image_painting.h"

#include "tests/behaviour/editor_test_fixture.h"

namespace {

using namespace editor_test;

class EditorCaptureTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    WriteSplash(300, 200);
    WriteHighlight(1, 300, 200);
    WriteHighlight(2, 300, 200);
  }
  // The editor with menu 2's picture opened by the first and next commands.
  EditorDialog& StartOnMenuTwo() {
    EditorDialog& editor = Start();
    editor.OpenMenuImage(1);
    editor.OpenMenuImage(2);
    editor.OnEraseBkgnd();
    recorder.calls.clear();
    return editor;
  }
};

TEST_F(EditorCaptureTest, AnAcceptedHotspotIsWrittenAsItsThreeKeysInOrder) {
  EditorDialog& editor = StartOnMenuTwo();
  AnswerActions({"..\\bin\\setup.exe", -1, 1, true});
  Drag(Point{10, 20}, Point{110, 70});

  EXPECT_EQ(SectionNames(), (std::vector<std::string>{"Rectangles2", "Executable2", "QuitAfterExecute2"}));
  EXPECT_EQ(Stored("Rectangles2", "1"), "10,20,110,70");
  EXPECT_EQ(Stored("Executable2", "1"), "..\\bin\\setup.exe");
  EXPECT_EQ(Stored("QuitAfterExecute2", "1"), "TRUE");
  EXPECT_EQ(editor.hotspotCount, 1);
  EXPECT_FALSE(editor.dragging);
  EXPECT_EQ(editor.dragOrigin, (Point{10, 20}));
  EXPECT_EQ(editor.dragEnd, (Point{110, 70}));
  EXPECT_EQ(ActionsDialogRuns(), 1);
}

TEST_F(EditorCaptureTest, AHotspotGoesIntoTheSettingsFileNamedInOtherLetterCase) {
  const fs::path existing = programDir / "Menurun.Ini";
  std::ofstream(existing, std::ios::binary) << "[General]\r\nTitle=From the CD\r\n";
  EditorDialog& editor = StartOnMenuTwo();
  EXPECT_EQ(editor.settingsPath, existing.string());
  AnswerActions({"setup.exe", -1, 0, true});
  Drag(Point{10, 20}, Point{110, 70});

  ProjectSettings reader(existing.string());
  EXPECT_EQ(reader.ReadSetting("General", "Title"), "From the CD");
  EXPECT_EQ(reader.ReadSetting("Rectangles2", "1"), "10,20,110,70");
  EXPECT_EQ(reader.ReadSetting("Executable2", "1"), "setup.exe");
  EXPECT_EQ(reader.ReadSetting("QuitAfterExecute2", "1"), "FALSE");
  std::vector<std::string> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(programDir))
    entries.push_back(entry.path().filename().string());
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"Menurun.Ini", "spotedit.bmp"}));
}

struct AnswerCase {
  ActionsAnswer answer;
  std::optional<std::string> action;  // no value: nothing stored
  std::optional<std::string> quit;
};

TEST_F(EditorCaptureTest, TheDialogsAnswerDecidesTheActionAndTheQuitValue) {
  const AnswerCase cases[] = {
      {{"prog.exe", -1, 0, true}, "prog.exe", "FALSE"},
      // A chosen menu wins over a typed program; the quit value is still stored.
      {{"prog.exe", 6, 0, true}, "_menu7", "FALSE"},
      {{"", 39, 1, true}, "_menu40", "TRUE"},
      {{"", 0, 0, true}, "_menu1", "FALSE"},
      // Nothing given: the empty action is still written.
      {{"", -1, 0, true}, "", "FALSE"},
      {{"", -1, 1, true}, "", "TRUE"},
      {{"prog.exe", 6, 1, false}, std::nullopt, std::nullopt},
  };
  for (const AnswerCase& answerCase : cases) {
    std::filesystem::remove(SettingsFile());
    EditorDialog& editor = StartOnMenuTwo();
    AnswerActions(answerCase.answer);
    Drag(Point{10, 20}, Point{110, 70});
    const std::string label = answerCase.answer.program + "/" + std::to_string(answerCase.answer.listIndex);
    EXPECT_EQ(Stored("Executable2", "1"), answerCase.action) << label;
    EXPECT_EQ(Stored("QuitAfterExecute2", "1"), answerCase.quit) << label;
    EXPECT_EQ(Stored("Rectangles2", "1").has_value(), answerCase.action.has_value()) << label;
    EXPECT_EQ(editor.hotspotCount, answerCase.action ? 1 : 0) << label;
    EXPECT_EQ(SettingsBytes().has_value(), answerCase.action.has_value()) << label;
    EXPECT_FALSE(editor.dragging) << label;
  }
}

TEST_F(EditorCaptureTest, EachAcceptedHotspotTakesTheNextNumberAndACancelTakesNone) {
  EditorDialog& editor = StartOnMenuTwo();
  AnswerActions({"a.exe", -1, 0, true});
  Drag(Point{1, 1}, Point{11, 11});
  Drag(Point{2, 2}, Point{12, 12});
  AnswerActions({"b.exe", -1, 0, false});
  Drag(Point{3, 3}, Point{13, 13});
  AnswerActions({"c.exe", -1, 0, true});
  Drag(Point{4, 4}, Point{14, 14});

  EXPECT_EQ(editor.hotspotCount, 3);
  EXPECT_EQ(Stored("Rectangles2", "1"), "1,1,11,11");
  EXPECT_EQ(Stored("Rectangles2", "2"), "2,2,12,12");
  EXPECT_EQ(Stored("Rectangles2", "3"), "4,4,14,14");
  EXPECT_EQ(Stored("Executable2", "3"), "c.exe");
  EXPECT_FALSE(Stored("Rectangles2", "4"));
}

TEST_F(EditorCaptureTest, RectanglesAreStoredWithTheirCornersInOrder) {
  const std::pair<Point, Point> drags[] = {
      {{200, 150}, {100, 50}},  // up and to the left
      {{200, 50}, {100, 150}},  // down and to the left
      {{100, 150}, {200, 50}},  // up and to the right
      {{100, 50}, {200, 150}},  // down and to the right
  };
  EditorDialog& editor = StartOnMenuTwo();
  AnswerActions({"a.exe", -1, 0, true});
  for (const auto& [from, to] : drags) Drag(from, to);
  for (int key = 1; key <= 4; ++key) EXPECT_EQ(Stored("Rectangles2", std::to_string(key)), "100,50,200,150") << key;
  // The drag points themselves are as the author made them.
  EXPECT_EQ(editor.dragOrigin, (Point{100, 50}));
  EXPECT_EQ(editor.dragEnd, (Point{200, 150}));
}

TEST_F(EditorCaptureTest, HotspotsBeforeAnyOpenCommandBelongToMenuOne) {
  EditorDialog& editor = Start();
  AnswerActions({"a.exe", -1, 0, true});
  Drag(Point{5, 5}, Point{50, 50});
  EXPECT_EQ(editor.currentMenu, 1);
  EXPECT_EQ(SectionNames(), (std::vector<std::string>{"Rectangles1", "Executable1", "QuitAfterExecute1"}));
}

TEST_F(EditorCaptureTest, ReachingTheLastColumnOrRowEndsTheDragThereAndMovesOutsideAreNotSeen) {
  struct EdgeCase {
    Point move;
    bool ends;
    bool seen;  // the window sees moves over its client area only
  };
  const EdgeCase cases[] = {
      {{299, 50}, true, true},    {{50, 199}, true, true},    {{298, 198}, false, true},
      {{400, 50}, false, false},  {{-20, 50}, false, false},  {{50, -20}, false, false},
  };
  for (const EdgeCase& edge : cases) {
    std::filesystem::remove(SettingsFile());
    EditorDialog& editor = StartOnMenuTwo();
    AnswerActions({"a.exe", -1, 0, true});
    editor.OnLButtonDown(Point{100, 100});
    editor.OnMouseMove(edge.move);
    const std::string label = std::to_string(edge.move.x) + "," + std::to_string(edge.move.y);
    EXPECT_EQ(ActionsDialogRuns(), edge.ends ? 1 : 0) << label;
    EXPECT_EQ(editor.dragging, !edge.ends) << label;
    EXPECT_EQ(editor.dragEnd, edge.seen ? edge.move : Point{}) << label;

    // The release that follows an end at the edge does nothing.
    editor.OnLButtonUp(Point{120, 120});
    EXPECT_EQ(ActionsDialogRuns(), 1) << label;
    EXPECT_EQ(editor.hotspotCount, 1) << label;
    const std::string stored = edge.ends ? std::to_string(std::min(100, edge.move.x)) + "," +
                                               std::to_string(std::min(100, edge.move.y)) + "," +
                                               std::to_string(std::max(100, edge.move.x)) + "," +
                                               std::to_string(std::max(100, edge.move.y))
                                         : "100,100,120,120";
    EXPECT_EQ(Stored("Rectangles2", "1"), stored) << label;
  }
}

TEST_F(EditorCaptureTest, AReleaseOutsideIsNotSeenAndTheNextPressRestartsTheDrag) {
  EditorDialog& editor = StartOnMenuTwo();
  AnswerActions({"a.exe", -1, 0, true});
  editor.OnLButtonDown(Point{100, 100});
  editor.OnMouseMove(Point{50, 90});
  editor.OnLButtonUp(Point{-60, 90});
  EXPECT_TRUE(editor.dragging);
  EXPECT_EQ(ActionsDialogRuns(), 0);
  // Moves over the window keep drawing from the old origin.
  editor.OnMouseMove(Point{40, 80});
  EXPECT_NE(Pixel(40, 85), OnScreen(HighlightColour(2)));
  editor.OnLButtonDown(Point{10, 10});
  editor.OnMouseMove(Point{30, 30});
  editor.OnLButtonUp(Point{30, 30});
  EXPECT_EQ(Stored("Rectangles2", "1"), "10,10,30,30");
}

TEST_F(EditorCaptureTest, WithoutAPressMovesAndReleasesDoNothing) {
  EditorDialog& editor = StartOnMenuTwo();
  AnswerActions({"a.exe", -1, 0, true});
  editor.OnMouseMove(Point{40, 40});
  editor.OnMouseMove(Point{299, 199});
  editor.OnLButtonUp(Point{40, 40});
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_EQ(Pixel(40, 40), OnScreen(HighlightColour(2)));
  EXPECT_FALSE(SettingsBytes());
}

TEST_F(EditorCaptureTest, APressDuringADragRestartsItThere) {
  EditorDialog& editor = StartOnMenuTwo();
  AnswerActions({"a.exe", -1, 0, true});
  editor.OnLButtonDown(Point{10, 10});
  editor.OnMouseMove(Point{50, 50});
  editor.OnLButtonDown(Point{60, 70});
  editor.OnMouseMove(Point{90, 80});
  editor.OnLButtonUp(Point{90, 80});
  EXPECT_EQ(Stored("Rectangles2", "1"), "60,70,90,80");
}

TEST_F(EditorCaptureTest, TheDragDrawsAnOutlineOnlyAndLeavesNoTrail) {
  EditorDialog& editor = StartOnMenuTwo();
  const std::uint32_t picture = OnScreen(HighlightColour(2));
  editor.OnLButtonDown(Point{10, 20});
  editor.OnMouseMove(Point{60, 70});
  // The border runs along the press point's row and column and just inside
  // the pointer's; inside it the picture shows.
  for (Point border : {Point{10, 20}, Point{35, 20}, Point{59, 20}, Point{10, 45}, Point{59, 45}, Point{35, 69}})
    EXPECT_EQ(Pixel(border.x, border.y), OnScreen(OutlinePixel(border.x - 10, border.y - 20)))
        << border.x << "," << border.y;
  for (Point outside : {Point{35, 45}, Point{60, 45}, Point{35, 70}, Point{9, 45}, Point{11, 21}})
    EXPECT_EQ(Pixel(outside.x, outside.y), picture) << outside.x << "," << outside.y;

  // A shrinking outline takes the larger one away: the picture is back
  // where it was.
  editor.OnMouseMove(Point{30, 40});
  EXPECT_NE(Pixel(29, 30), picture);
  for (Point old : {Point{59, 45}, Point{35, 69}, Point{45, 20}, Point{10, 60}})
    EXPECT_EQ(Pixel(old.x, old.y), picture) << old.x << "," << old.y;
  EXPECT_EQ(Pixel(10, 30), OnScreen(OutlinePixel(0, 10)));
}

TEST_F(EditorCaptureTest, TheDialogOpensEmptyAndOffersFortyMenusInOrder) {
  EditorDialog& editor = StartOnMenuTwo();
  ActionsOffer offered;
  AnswerActions({"", -1, 0, false}, &offered);
  Drag(Point{10, 20}, Point{110, 70});
  std::vector<std::string> expected;
  for (int menu = 1; menu <= 40; ++menu) expected.push_back("menu" + std::to_string(menu));
  EXPECT_EQ(offered.list.entries, expected);
  EXPECT_EQ(offered.list.selection, -1);
  EXPECT_EQ(offered.program.text, "");
  EXPECT_EQ(offered.quit.check, 0);
  EXPECT_EQ(editor.hotspotCount, 0);

  // A second hotspot's dialog is a new one: nothing of the first is left.
  AnswerActions({"first.exe", -1, 0, false}, &offered);
  Drag(Point{10, 20}, Point{110, 70});
  AnswerActions({"", -1, 0, false}, &offered);
  Drag(Point{10, 20}, Point{110, 70});
  EXPECT_EQ(offered.program.text, "");
  EXPECT_EQ(offered.list.entries.size(), 40u);
}

}  // namespace
