#include <algorithm>
#include <functional>

#include "editor/editor_app.h"
#include "resources/resources.h"
#include "tests/behaviour/editor_test_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/piped_program.h"

namespace {

using namespace editor_test;

// Calls that only one command makes, to tell which operation ran.
const std::vector<std::string> kCommandSignatures = {
    "SetCaption menu1h.bmp",
    "SetCaption menu2h.bmp",
    "AskOpenFileName bmp Files (*.bmp)|*.bmp|All Files (*.*)|*.*|| bmp 4100",
    "ShowMessageBox Are you sure you want to clear all your work and start over?",
    "RunModal 132",
    "RunModal 133",
    "PostClose",
};

class EditorCommandsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    WriteSplash();
    app = std::make_unique<EditorApp>(recorder.platform());
  }
  void TearDown() override {
    activeEditor = nullptr;
    EditorTest::TearDown();
    app.reset();
  }
  EditorDialog& StartActive() {
    Start();
    activeEditor = dialog.get();
    return *dialog;
  }
  std::vector<std::string> SignaturesSeen() {
    std::vector<std::string> seen;
    for (const std::string& call : recorder.calls)
      if (std::find(kCommandSignatures.begin(), kCommandSignatures.end(), call) != kCommandSignatures.end())
        seen.push_back(call);
    return seen;
  }

  std::unique_ptr<EditorApp> app;
};

TEST_F(EditorCommandsTest, EachMenuCommandReachesItsOperationThroughTheApplication) {
  const std::pair<int, std::string> routes[] = {
      {ID_OPEN_MENU1, kCommandSignatures[0]},    {ID_OPEN_NEXT, kCommandSignatures[1]},
      {ID_OPEN_SPECIFIC, kCommandSignatures[2]}, {ID_CLEAR, kCommandSignatures[3]},
      {ID_CONFIGURE_TITLE_SOUNDS, kCommandSignatures[4]}, {ID_CONFIGURE_AVI, kCommandSignatures[5]},
      {ID_CLOSE, kCommandSignatures[6]},
  };
  WriteHighlight(1);
  WriteHighlight(2);
  for (const auto& [id, signature] : routes) {
    EditorDialog& editor = StartActive();
    // The dialog leaves every menu command to the application.
    EXPECT_FALSE(editor.OnCommand(id)) << id;
    EXPECT_TRUE(Application::Current()->OnCommand(id)) << id;
    EXPECT_EQ(SignaturesSeen(), std::vector<std::string>{signature}) << id;
  }
}

TEST_F(EditorCommandsTest, OtherCommandsAreNotTheApplicationsAndNoEditorMeansNothingRuns) {
  StartActive();
  EXPECT_FALSE(app->OnCommand(1));
  EXPECT_FALSE(app->OnCommand(40000));
  activeEditor = nullptr;
  EXPECT_TRUE(app->OnCommand(ID_CLOSE));
  EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(EditorCommandsTest, TheContextMenuOpensAtThePointAndRunsTheChosenCommand) {
  EditorDialog& editor = StartActive();
  editor.OnContextMenu(Point{300, 200});
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"TrackPopupMenu 130 0 300 200"});

  recorder.calls.clear();
  recorder.popupAnswers.push_back(ID_CLOSE);
  editor.OnLButtonDown(Point{5, 6});
  editor.OnContextMenu(Point{40, 50});
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"TrackPopupMenu 130 0 40 50", "PostClose"}));
  // The menu leaves a drag alone.
  EXPECT_TRUE(editor.dragging);
  EXPECT_EQ(editor.dragOrigin, (Point{5, 6}));
}

// The items after the described ones: the amending keys, in the menu.
TEST_F(EditorCommandsTest, UndoRedoShowHotspotsAndTryInPlayerRunFromTheMenuAsTheirKeysDo) {
  WriteHighlight(1);
  EditorDialog& editor = StartActive();
  editor.OpenMenuImage(1);
  const auto states = [&] {
    recorder.popupAnswers.push_back(0);
    editor.OnContextMenu(Point{10, 10});
    std::vector<std::string> shown;
    for (const MenuItemState& state : recorder.popupStates)
      shown.push_back(std::to_string(state.id) + (state.checked ? " checked" : "") + (state.enabled ? "" : " greyed"));
    return shown;
  };
  // Nothing to undo or redo yet; the hotspots are on show.
  EXPECT_EQ(states(), (std::vector<std::string>{"32778 greyed", "32779 greyed", "32780 checked"}));

  const std::optional<std::string> before = SettingsBytes();
  AnswerActions({"a.exe", -1, 0, true});
  Drag(Point{10, 10}, Point{60, 40});
  const std::optional<std::string> after = SettingsBytes();
  EXPECT_EQ(states(), (std::vector<std::string>{"32778", "32779 greyed", "32780 checked"}));
  recorder.popupAnswers.push_back(ID_UNDO);
  editor.OnContextMenu(Point{10, 10});
  EXPECT_EQ(SettingsBytes(), before);
  EXPECT_EQ(states(), (std::vector<std::string>{"32778 greyed", "32779", "32780 checked"}));
  recorder.popupAnswers.push_back(ID_REDO);
  editor.OnContextMenu(Point{10, 10});
  EXPECT_EQ(SettingsBytes(), after);

  recorder.popupAnswers.push_back(ID_SHOW_HOTSPOTS);
  editor.OnContextMenu(Point{10, 10});
  EXPECT_FALSE(editor.showHotspots);
  EXPECT_EQ(states(), (std::vector<std::string>{"32778", "32779 greyed", "32780"}));

  recorder.calls.clear();
  recorder.popupAnswers.push_back(ID_TRY_IN_PLAYER);
  editor.OnContextMenu(Point{10, 10});
  EXPECT_EQ(recorder.CallsStartingWith("ShowMessageBox"),
            std::vector<std::string>{"ShowMessageBox There is no player to start: " +
                                     (programDir / ProgramFileName("menurun")).string() + " is not there."});
}

// One row of what each command and outcome changes.
struct OutcomeRow {
  const char* name;
  std::vector<int> highlightPictures;  // menu%dh.bmp present in the current directory
  // Files and answers the row needs, given the current directory.
  std::function<void(const fs::path&, RecordingPlatform&)> arrange;
  int command;
  int currentMenu, hotspotCount;
  bool dragging, fitted;
  std::string caption;  // kChosenPath: the path chosen in the file dialog
  // The settings file's sections afterwards; no value: the file is gone.
  std::optional<std::vector<std::string>> sections;
  std::vector<std::string> messages;
};

void PrintTo(const OutcomeRow& row, std::ostream* out) { *out << row.name; }

const std::string kSettings =
    "[Rectangles3]\r\n1=1,2,3,4\r\n[Executable3]\r\n1=a.exe\r\n[QuitAfterExecute3]\r\n1=TRUE\r\n"
    "[AviFileName3]\r\n1=clip.avi\r\n[Rectangles5]\r\n1=5,6,7,8\r\n[General]\r\nTitle=Demo\r\n";
const std::vector<std::string> kAllSections = {"Rectangles3", "Executable3", "QuitAfterExecute3",
                                               "AviFileName3", "Rectangles5",  "General"};

const std::string kChosenPath = "<the chosen path>";

class EditorOutcomeTest : public EditorCommandsTest, public testing::WithParamInterface<OutcomeRow> {};

TEST_P(EditorOutcomeTest, ChangesWhatTheTableSays) {
  const OutcomeRow& row = GetParam();
  for (int menu : row.highlightPictures) WriteHighlight(menu, 200 + menu, 100 + menu);
  WriteSettings(kSettings);
  if (row.arrange) row.arrange(workDir, recorder);
  EditorDialog& editor = StartActive();
  // A state that every row's changes are seen against.
  editor.currentMenu = 2;
  editor.hotspotCount = 3;
  editor.dragging = true;
  const std::string bytesBefore = *SettingsBytes();

  app->OnCommand(row.command);

  EXPECT_EQ(editor.currentMenu, row.currentMenu);
  EXPECT_EQ(editor.hotspotCount, row.hotspotCount);
  EXPECT_EQ(editor.dragging, row.dragging);
  EXPECT_EQ(!recorder.CallsStartingWith("MoveWindow").empty(), row.fitted);
  EXPECT_EQ(!recorder.CallsStartingWith("InvalidateRect erase").empty(), row.fitted);
  EXPECT_EQ(host().caption(), row.caption == kChosenPath ? (workDir / "menu3h.bmp").string() : row.caption);
  if (row.sections) {
    EXPECT_EQ(SectionNames(), *row.sections);
  } else {
    EXPECT_FALSE(SettingsBytes());
  }
  if (row.sections == kAllSections) {
    EXPECT_EQ(SettingsBytes(), bytesBefore);
  }
  EXPECT_EQ(recorder.CallsStartingWith("ShowMessageBox "), row.messages);
}

const OutcomeRow kOutcomes[] = {
    {"OpenFirstLoaded", {1, 3}, nullptr, ID_OPEN_MENU1, 1, 0, false, true, "menu1h.bmp", kAllSections, {}},
    {"OpenFirstNotLoaded", {3}, nullptr, ID_OPEN_MENU1, 0, 3, true, false, "Menurun Wizard", kAllSections,
     {"ShowMessageBox No more menus to go to"}},
    {"OpenNextLoaded", {3}, nullptr, ID_OPEN_NEXT, 3, 0, false, true, "menu3h.bmp", kAllSections, {}},
    {"OpenNextNotLoaded", {1}, nullptr, ID_OPEN_NEXT, 2, 3, true, false, "Menurun Wizard", kAllSections,
     {"ShowMessageBox No more menus to go to"}},
    {"OpenSpecificCancelled", {3}, nullptr, ID_OPEN_SPECIFIC, 2, 3, true, false, "Menurun Wizard", kAllSections, {}},
    {"OpenSpecificNoNumber", {3},
     [](const fs::path& work, RecordingPlatform& platform) {
       WriteSolidPicture(work / "graph.bmp", 10, 10, 0);
       platform.fileDialogAnswers.push_back((work / "graph.bmp").string());
     },
     ID_OPEN_SPECIFIC, 2, 3, true, false, "Menurun Wizard", kAllSections,
     {"ShowMessageBox Not a highlight file. Name must be menu#h.bmp where # is a number between 1 and 40"}},
    {"OpenSpecificNotLoaded", {},
     [](const fs::path& work, RecordingPlatform& platform) {
       std::ofstream(work / "menu3h.bmp") << "no picture";
       platform.fileDialogAnswers.push_back((work / "menu3h.bmp").string());
     },
     ID_OPEN_SPECIFIC, 3, 3, true, false, "Menurun Wizard", kAllSections, {}},
    {"OpenSpecificLoaded", {3},
     [](const fs::path& work, RecordingPlatform& platform) { platform.fileDialogAnswers.push_back((work / "menu3h.bmp").string()); },
     ID_OPEN_SPECIFIC, 3, 3, false, true, kChosenPath, std::vector<std::string>{"AviFileName3", "Rectangles5", "General"},
     {"ShowMessageBox Any previous configuration for menu3h.bmp has been erased.\n You must remark the entire image"}},
    {"ClearYes", {}, [](const fs::path&, RecordingPlatform& platform) { platform.messageBoxAnswers.push_back(kIdYes); }, ID_CLEAR, 2, 0,
     true, false, "Menurun Wizard", std::nullopt,
     {"ShowMessageBox Are you sure you want to clear all your work and start over?"}},
    {"ClearNo", {}, nullptr, ID_CLEAR, 2, 3, true, false, "Menurun Wizard", kAllSections,
     {"ShowMessageBox Are you sure you want to clear all your work and start over?"}},
    {"Close", {}, nullptr, ID_CLOSE, 2, 3, true, false, "Menurun Wizard", kAllSections, {}},
};

INSTANTIATE_TEST_SUITE_P(Commands, EditorOutcomeTest, testing::ValuesIn(kOutcomes),
                         CaseName());

TEST_F(EditorCommandsTest, OpenSpecificCaptionsTheWindowWithTheFullChosenPath) {
  WriteHighlight(3);
  const std::string chosen = (workDir / "menu3h.bmp").string();
  recorder.fileDialogAnswers.push_back(chosen);
  StartActive().OpenSpecificImage();
  EXPECT_EQ(host().caption(), chosen);
  EXPECT_EQ(recorder.CallsStartingWith("MoveWindow"), std::vector<std::string>{"MoveWindow 362 284 306 225"});
}

TEST_F(EditorCommandsTest, TheFirstAndNextCommandsLookInTheCurrentDirectoryOnly) {
  WriteSolidPicture(programDir / "menu1h.bmp", 50, 50, 0x010203);
  EditorDialog& editor = StartActive();
  editor.OpenMenuImage(1);
  EXPECT_EQ(recorder.CallsStartingWith("ShowMessageBox"), std::vector<std::string>{"ShowMessageBox No more menus to go to"});
  EXPECT_EQ(editor.currentMenu, 0);

  // After the failed first command the next one tries menu 1 again.
  WriteHighlight(1);
  editor.OpenMenuImage(2);
  EXPECT_EQ(editor.currentMenu, 1);
  EXPECT_EQ(host().caption(), "menu1h.bmp");
  editor.OnEraseBkgnd();
  EXPECT_EQ(Pixel(10, 10), OnScreen(HighlightColour(1)));
}

TEST_F(EditorCommandsTest, NextGoesBeyondMenuFortyWhenThePictureExists) {
  WriteHighlight(41);
  EditorDialog& editor = StartActive();
  editor.currentMenu = 40;
  editor.OpenMenuImage(2);
  EXPECT_EQ(editor.currentMenu, 41);
  EXPECT_EQ(host().caption(), "menu41h.bmp");
}

TEST_F(EditorCommandsTest, AFailedOpenKeepsShowingThePreviousPicture) {
  WriteHighlight(1, 120, 80);
  EditorDialog& editor = StartActive();
  editor.OpenMenuImage(1);
  editor.OpenMenuImage(2);
  EXPECT_EQ(host().caption(), "menu1h.bmp");
  EXPECT_EQ(editor.clientRect, (Rect{0, 0, 120, 80}));
  editor.OnEraseBkgnd();
  EXPECT_EQ(Pixel(60, 40), OnScreen(HighlightColour(1)));
}

TEST_F(EditorCommandsTest, EraseMenuConfigDeletesTheThreeHotspotSectionsOnly) {
  WriteSettings(kSettings);
  StartActive().EraseMenuConfig(3);
  EXPECT_EQ(SectionNames(), (std::vector<std::string>{"AviFileName3", "Rectangles5", "General"}));
  EXPECT_EQ(Stored("AviFileName3", "1"), "clip.avi");
}

}  // namespace
