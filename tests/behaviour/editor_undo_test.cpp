// Undo and redo of every change this run made to the settings file, byte
// for byte, and what a failed write tells and leaves. Writers that wait
// for the folder's lock: tests/behaviour/posix/.
#include <sys/stat.h>

#include <functional>

#include "resources/resources.h"
#include "tests/behaviour/editor_undo_fixture.h"

namespace {

using namespace editor_test;

struct Step {
  const char* name;
  std::function<void()> make;
};

TEST_F(EditorUndoTest, EveryChangeIsUndoneAndRedoneByteForByte) {
  WriteSettings("; made by hand\r\n[General]\r\nTitle = Kept as typed\r\n[Rectangles3]\r\n1=1,2,3,4\r\n");
  EditorDialog& editor = StartOnMenuOne();
  const Step steps[] = {
      {"new hotspot",
       [&] {
         this->AnswerActions({"a.exe", -1, 1, true});
         this->Drag(Point{10, 10}, Point{60, 40});
       }},
      {"second hotspot", [&] { this->Drag(Point{100, 100}, Point{150, 150}); }},
      {"move",
       [&] {
         this->Click(Point{20, 20});
         this->Key(kKeyRight, KeyModifiers{.shift = true});
       }},
      {"re-edit",
       [&] {
         this->AnswerActions({"", 2, 0, true});
         editor.EditSelection();
       }},
      {"delete", [&] { this->Key(kKeyDelete, {}); }},
      {"title and sounds",
       [&] {
         this->recorder.modalScripts[132] = [](RecordingHost& host) {
           host.controls[1010].text = "A new title";
           host.dialog()->OnOK();
         };
         editor.ConfigureTitleAndSounds();
       }},
      {"video", [&] {
         this->recorder.modalScripts[133] = [](RecordingHost& host) { host.dialog()->OnOK(); };
         editor.ConfigureVideo();
       }},
      {"erase by Open Specific", [&] {
         this->recorder.fileDialogAnswers.push_back((workDir / "menu3h.bmp").string());
         editor.OpenSpecificImage();
       }},
      {"clear", [&] {
         this->recorder.messageBoxAnswers.push_back(kIdYes);
         editor.ClearProject();
       }},
  };
  std::vector<std::optional<std::string>> states{SettingsBytes()};
  for (const Step& step : steps) {
    step.make();
    states.push_back(SettingsBytes());
    EXPECT_NE(states.back(), states[states.size() - 2]) << step.name << " changed nothing";
  }
  EXPECT_FALSE(states.back()) << "Clear left the file";

  for (std::size_t undone = 1; undone < states.size(); ++undone) {
    EXPECT_TRUE(Key('Z', kControl));
    const std::size_t step = states.size() - 1 - undone;
    EXPECT_EQ(SettingsBytes(), states[step]) << "undo of " << steps[step].name;
  }
  Key('Z', kControl);
  EXPECT_EQ(SettingsBytes(), states.front()) << "undo went past the first change";
  for (std::size_t redone = 1; redone < states.size(); ++redone) {
    EXPECT_TRUE(Key(redone % 2 ? 'Z' : 'Y', redone % 2 ? kControlShift : kControl));
    EXPECT_EQ(SettingsBytes(), states[redone]) << "redo of " << steps[redone - 1].name;
  }
  EXPECT_TRUE(recorder.CallsStartingWith("ShowMessageBox The change").empty());
}

TEST_F(EditorUndoTest, ANewChangeEndsWhatCouldBeRedone) {
  EditorDialog& editor = StartOnMenuOne();
  AnswerActions({"a.exe", -1, 0, true});
  Drag(Point{10, 10}, Point{60, 40});
  const std::optional<std::string> first = SettingsBytes();
  Drag(Point{100, 100}, Point{150, 150});
  editor.Undo();
  Drag(Point{200, 100}, Point{250, 150});
  const std::optional<std::string> third = SettingsBytes();
  editor.Redo();
  EXPECT_EQ(SettingsBytes(), third);
  editor.Undo();
  EXPECT_EQ(SettingsBytes(), first);
}

TEST_F(EditorUndoTest, UndoAndRedoRefuseWhenTheFileWasChangedOutside) {
  EditorDialog& editor = StartOnMenuOne();
  AnswerActions({"a.exe", -1, 0, true});
  Drag(Point{10, 10}, Point{60, 40});
  const std::string byHand = *SettingsBytes() + "[Debug]\r\nLogging=TRUE\r\n";
  WriteSettings(byHand);
  const std::string refused = "ShowMessageBox " + SettingsFile().string() +
                              " was changed outside the editor since the editor last wrote it. Undo would "
                              "overwrite that change, so nothing was done.";
  editor.Undo();
  EXPECT_EQ(SettingsBytes(), byHand);
  EXPECT_EQ(recorder.CallsStartingWith("ShowMessageBox"), std::vector<std::string>{refused});

  // Put back as the editor left it, the step can be undone; then an edit by
  // hand stops the redo.
  WriteSettings(byHand.substr(0, byHand.size() - std::string("[Debug]\r\nLogging=TRUE\r\n").size()));
  editor.Undo();
  EXPECT_FALSE(SettingsBytes());
  WriteSettings("[General]\r\nTitle=Other\r\n");
  recorder.calls.clear();
  editor.Redo();
  EXPECT_EQ(SettingsBytes(), "[General]\r\nTitle=Other\r\n");
  ASSERT_EQ(recorder.CallsStartingWith("ShowMessageBox").size(), 1u);
  EXPECT_NE(recorder.calls.front().find("Redo would overwrite"), std::string::npos);
}

// Undo gives back the number a new hotspot took: the next new one takes it
// again, also when an edit by hand came between and undo then refused.
struct NumberingCase {
  const char* name;
  std::function<void(EditorDialog&)> after;
  std::string nextKey;
};

TEST_F(EditorUndoTest, UndoingANewHotspotGivesItsNumberBack) {
  const std::string byHand = "; by hand\r\n";
  const NumberingCase cases[] = {
      {"undone", [](EditorDialog& editor) { editor.Undo(); }, "2"},
      {"undone, then edited by hand",
       [&, this](EditorDialog& editor) {
         editor.Undo();
         this->WriteSettings(*this->SettingsBytes() + byHand);
       },
       "2"},
      {"undone, edited by hand, undo refused",
       [&, this](EditorDialog& editor) {
         editor.Undo();
         this->WriteSettings(*this->SettingsBytes() + byHand);
         editor.Undo();
       },
       "2"},
      {"undone twice", [](EditorDialog& editor) { editor.Undo(), editor.Undo(); }, "1"},
      {"undone and redone", [](EditorDialog& editor) { editor.Undo(), editor.Redo(); }, "3"},
      {"cleared and the clear undone",
       [this](EditorDialog& editor) {
         this->recorder.messageBoxAnswers.push_back(kIdYes);
         editor.ClearProject();
         editor.Undo();
       },
       "3"},
      // The count belongs to the menu it was made on.
      {"undone on the next menu",
       [this](EditorDialog& editor) {
         this->WriteHighlight(2, 300, 200);
         editor.OpenMenuImage(2);
         this->Drag(Point{10, 10}, Point{60, 40});
         editor.Undo();
         editor.Undo();
       },
       "1"},
  };
  for (const NumberingCase& numbering : cases) {
    fs::remove(SettingsFile());
    EditorDialog& editor = StartOnMenuOne();
    AnswerActions({"a.exe", -1, 0, true});
    Drag(Point{10, 10}, Point{60, 40});
    Drag(Point{100, 100}, Point{150, 150});
    numbering.after(editor);
    AnswerActions({"next.exe", -1, 0, true});
    Drag(Point{200, 100}, Point{250, 150});
    const std::string section = "Executable" + std::to_string(editor.currentMenu);
    EXPECT_EQ(Stored(section, numbering.nextKey), "next.exe") << numbering.name;
    for (const char* key : {"1", "2", "3"}) {
      if (key == numbering.nextKey) continue;
      EXPECT_NE(Stored(section, key), "next.exe") << numbering.name << " " << key;
    }
  }
}

struct FailureCase {
  const char* name;
  std::function<void(const fs::path& settingsFile)> arrange;
  std::string reason;
};

TEST_F(EditorUndoTest, AFailedWriteIsToldWithPathAndReasonAndChangesNothing) {
  const FailureCase cases[] = {
      {"a folder in the file's place", [](const fs::path& file) { fs::create_directory(file); },
       "There is a folder of that name in its place."},
      {"a read-only file",
       [](const fs::path& file) {
         std::ofstream(file, std::ios::binary) << "[General]\r\nTitle=Kept\r\n";
         fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       "You have no permission to change the file or its folder."},
  };
  for (const FailureCase& failure : cases) {
    fs::remove_all(SettingsFile());
    failure.arrange(SettingsFile());
    EditorDialog& editor = StartOnMenuOne();
    const auto contents = [&] {
      return fs::is_directory(SettingsFile()) ? std::optional<std::string>("a folder") : SettingsBytes();
    };
    const std::optional<std::string> before = contents();
    AnswerActions({"a.exe", -1, 0, true});
    Drag(Point{10, 10}, Point{60, 40});
    EXPECT_EQ(recorder.CallsStartingWith("ShowMessageBox"),
              std::vector<std::string>{"ShowMessageBox The change could not be saved in the settings file\n" +
                                       SettingsFile().string() + "\n" + failure.reason + "\nNothing was changed."})
        << failure.name;
    EXPECT_EQ(editor.hotspotCount, 0) << failure.name;
    EXPECT_EQ(contents(), before) << failure.name;
    EXPECT_EQ(editor.history.NextUndo(), nullptr) << failure.name;
    fs::permissions(SettingsFile(), fs::perms::owner_all);
  }
}

}  // namespace
