#include <functional>
#include <map>

#include "tests/behaviour/editor_test_fixture.h"

namespace {

using namespace editor_test;

const std::string kTitleDefault = "Change this to the wording you want in the title bar";
const std::string kSoundDefault = "Change this to a wav file name like chimes.wav";

// Edit ids of the video file names of menus 1 to 10.
const int kVideoEdits[10] = {1012, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029, 1030};
const int kRadioButtons[8] = {1014, 1015, 1016, 1017, 1018, 1019, 1020, 1021};

class EditorSettingsDialogsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    WriteSplash();
  }
  // Answers the dialog of template id: looks at its controls, changes them
  // and presses OK (or Cancel).
  void Answer(int templateId, std::function<void(RecordingHost&)> change, bool accept = true) {
    recorder.modalScripts[templateId] = [this, change, accept](RecordingHost& window) {
      shown = window.controls;
      if (change) change(window);
      if (accept)
        window.dialog()->OnOK();
      else
        window.dialog()->OnCancel();
      stayedOpen = !window.ended();
      focused = window.focusedControl;
    };
  }
  // The radio buttons that were shown set.
  std::vector<int> RadiosShownSet() {
    std::vector<int> set;
    for (int id : kRadioButtons)
      if (shown[id].check) set.push_back(id);
    return set;
  }
  static void SelectOnly(RecordingHost& window, const std::vector<int>& ids) {
    for (int id : kRadioButtons) window.controls[id].check = 0;
    for (int id : ids) window.controls[id].check = 1;
  }

  std::map<int, RecordedControl> shown;
  bool stayedOpen = false;
  std::optional<int> focused;
};

TEST_F(EditorSettingsDialogsTest, WithoutASettingsFileTheTitleDialogShowsAndStoresTheDefaults) {
  EditorDialog& editor = Start();
  Answer(132, nullptr);
  editor.ConfigureTitleAndSounds();

  EXPECT_EQ(shown[1010].text, kTitleDefault);
  for (int id : {1011, 1012, 1013}) EXPECT_EQ(shown[id].text, kSoundDefault) << id;
  EXPECT_EQ(shown[1010].limit, 80);
  for (int id : {1011, 1012, 1013}) EXPECT_EQ(shown[id].limit, 255) << id;

  // The order of the writes is the order of the sections in a new file.
  EXPECT_EQ(SectionNames(), (std::vector<std::string>{"General", "PassOverSound", "SelectSound", "MenuChangeSound"}));
  EXPECT_EQ(Stored("General", "Title"), kTitleDefault);
  for (const char* sound : {"PassOverSound", "SelectSound", "MenuChangeSound"})
    EXPECT_EQ(Stored(sound, "1"), kSoundDefault) << sound;
}

TEST_F(EditorSettingsDialogsTest, TheTitleDialogShowsStoredValuesAndStoresEachEditInItsPlace) {
  WriteSettings("[General]\r\nTitle=Old title\r\n[PassOverSound]\r\n1=\r\n[SelectSound]\r\n1=click.wav\r\n");
  EditorDialog& editor = Start();
  Answer(132, [](RecordingHost& window) {
    window.controls[1010].text = "Welcome";
    window.controls[1011].text = "over.wav";
    window.controls[1013].text = "change.wav";
  });
  editor.ConfigureTitleAndSounds();

  EXPECT_EQ(shown[1010].text, "Old title");
  // Present but empty reads as empty, not as the default.
  EXPECT_EQ(shown[1011].text, "");
  EXPECT_EQ(shown[1012].text, "click.wav");
  EXPECT_EQ(shown[1013].text, kSoundDefault);
  EXPECT_EQ(Stored("General", "Title"), "Welcome");
  EXPECT_EQ(Stored("PassOverSound", "1"), "over.wav");
  EXPECT_EQ(Stored("SelectSound", "1"), "click.wav");
  EXPECT_EQ(Stored("MenuChangeSound", "1"), "change.wav");
}

TEST_F(EditorSettingsDialogsTest, AnOverlongStoredTextKeepsTheDialogOpenAndStoresNothing) {
  struct LongCase {
    std::string settings;
    std::string message;
    int focus;
  };
  const LongCase cases[] = {
      {"[General]\r\nTitle=" + std::string(81, 't') + "\r\n", "ShowMessageBox Please enter no more than 80 characters.",
       1010},
      {"[SelectSound]\r\n1=" + std::string(256, 's') + "\r\n", "ShowMessageBox Please enter no more than 255 characters.",
       1012},
      // The menu-change sound is exchanged first, the title last.
      {"[General]\r\nTitle=" + std::string(81, 't') + "\r\n[MenuChangeSound]\r\n1=" + std::string(256, 'm') + "\r\n",
       "ShowMessageBox Please enter no more than 255 characters.", 1013},
  };
  for (const LongCase& longCase : cases) {
    WriteSettings(longCase.settings);
    EditorDialog& editor = Start();
    Answer(132, nullptr);
    editor.ConfigureTitleAndSounds();
    EXPECT_EQ(recorder.CallsStartingWith("ShowMessageBox"), std::vector<std::string>{longCase.message});
    EXPECT_EQ(focused, std::optional<int>(longCase.focus));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(SettingsBytes(), longCase.settings);
  }
}

TEST_F(EditorSettingsDialogsTest, AnOverlongTitleShortenedByTheAuthorIsAccepted) {
  WriteSettings("[General]\r\nTitle=" + std::string(81, 't') + "\r\n");
  EditorDialog& editor = Start();
  Answer(132, [](RecordingHost& window) {
    window.dialog()->OnOK();
    window.controls[1010].text = std::string(80, 't');
  });
  editor.ConfigureTitleAndSounds();
  EXPECT_FALSE(stayedOpen);
  EXPECT_EQ(Stored("General", "Title"), std::string(80, 't'));
}

TEST_F(EditorSettingsDialogsTest, TheTitleLimitCountsCharactersNotTheirBytes) {
  std::string title;
  for (int i = 0; i < 80; ++i) title += "\xC3\xA9";  // 80 letters, 160 bytes of UTF-8
  WriteSettings("[General]\r\nTitle=" + title + "\r\n");
  EditorDialog& editor = Start();
  Answer(132, nullptr);
  editor.ConfigureTitleAndSounds();
  EXPECT_TRUE(recorder.CallsStartingWith("ShowMessageBox").empty());
  EXPECT_FALSE(stayedOpen);
  EXPECT_EQ(Stored("General", "Title"), title);
}

TEST_F(EditorSettingsDialogsTest, WithoutASettingsFileTheVideoDialogShowsAndStoresTheDefaults) {
  EditorDialog& editor = Start();
  Answer(133, nullptr);
  editor.ConfigureVideo();

  EXPECT_EQ(shown[1013].check, 0);
  EXPECT_EQ(RadiosShownSet(), (std::vector<int>{1015, 1019}));
  for (int id : kVideoEdits) EXPECT_EQ(shown[id].text, "") << id;

  std::vector<std::string> order = {"AviPlayBarOn", "AviSelectStyle", "AviAlignment"};
  for (int menu = 1; menu <= 10; ++menu) order.push_back("AviFileName" + std::to_string(menu));
  EXPECT_EQ(SectionNames(), order);
  EXPECT_EQ(Stored("AviPlayBarOn", "1"), "FALSE");
  EXPECT_EQ(Stored("AviSelectStyle", "1"), "Pause");
  EXPECT_EQ(Stored("AviAlignment", "1"), "Center");
  for (int menu = 1; menu <= 10; ++menu) EXPECT_EQ(Stored("AviFileName" + std::to_string(menu), "1"), "") << menu;
}

TEST_F(EditorSettingsDialogsTest, OnlyTheExactWordTrueTicksThePlayBar) {
  const std::pair<std::string, int> cases[] = {{"TRUE", 1}, {"true", 0}, {"True", 0}, {"", 0}, {"FALSE", 0}, {"1", 0}};
  for (const auto& [stored, ticked] : cases) {
    WriteSettings("[AviPlayBarOn]\r\n1=" + stored + "\r\n");
    EditorDialog& editor = Start();
    Answer(133, nullptr);
    editor.ConfigureVideo();
    EXPECT_EQ(shown[1013].check, ticked) << stored;
    EXPECT_EQ(Stored("AviPlayBarOn", "1"), ticked ? "TRUE" : "FALSE") << stored;
  }
}

TEST_F(EditorSettingsDialogsTest, StoredWordsSelectTheirButtonsAndUnknownWordsFallBack) {
  struct WordCase {
    std::string style, alignment;
    std::vector<int> selected;
    std::string storedStyle, storedAlignment;
  };
  const WordCase cases[] = {
      {"Stop", "Top", {1014, 1017}, "Stop", "Top"},
      {"Pause", "Left", {1015, 1018}, "Pause", "Left"},
      {"Continue", "Center", {1016, 1019}, "Continue", "Center"},
      {"Stop", "Right", {1014, 1020}, "Stop", "Right"},
      {"Stop", "Bottom", {1014, 1021}, "Stop", "Bottom"},
      // Comparisons are exact; nothing selected stores the fallbacks.
      {"pause", "center", {}, "Continue", "Center"},
      {"", "Centered", {}, "Continue", "Center"},
      {"STOP", "top", {}, "Continue", "Center"},
  };
  for (const WordCase& word : cases) {
    WriteSettings("[AviSelectStyle]\r\n1=" + word.style + "\r\n[AviAlignment]\r\n1=" + word.alignment + "\r\n");
    EditorDialog& editor = Start();
    Answer(133, nullptr);
    editor.ConfigureVideo();
    EXPECT_EQ(RadiosShownSet(), word.selected) << word.style << "/" << word.alignment;
    EXPECT_EQ(Stored("AviSelectStyle", "1"), word.storedStyle) << word.style;
    EXPECT_EQ(Stored("AviAlignment", "1"), word.storedAlignment) << word.alignment;
  }
}

TEST_F(EditorSettingsDialogsTest, TheAuthorsChoiceOfButtonsIsStoredFirstSetFirst) {
  struct ChoiceCase {
    std::vector<int> set;
    std::string style, alignment;
  };
  const ChoiceCase cases[] = {
      {{1014, 1021}, "Stop", "Bottom"},
      {{1016, 1020}, "Continue", "Right"},
      {{1015, 1017}, "Pause", "Top"},
      // Two set in one group: Stop before Pause, Top before the others.
      {{1014, 1015, 1017, 1021}, "Stop", "Top"},
      {{1015, 1016, 1018, 1019}, "Pause", "Left"},
      {{}, "Continue", "Center"},
  };
  for (const ChoiceCase& choice : cases) {
    EditorDialog& editor = Start();
    Answer(133, [&choice](RecordingHost& window) { SelectOnly(window, choice.set); });
    editor.ConfigureVideo();
    EXPECT_EQ(Stored("AviSelectStyle", "1"), choice.style);
    EXPECT_EQ(Stored("AviAlignment", "1"), choice.alignment);
  }
}

TEST_F(EditorSettingsDialogsTest, EachVideoEditBelongsToItsMenu) {
  std::string stored;
  for (int menu = 1; menu <= 11; ++menu)
    stored += "[AviFileName" + std::to_string(menu) + "]\r\n1=old" + std::to_string(menu) + ".avi\r\n";
  WriteSettings(stored);
  EditorDialog& editor = Start();
  Answer(133, [](RecordingHost& window) {
    for (int menu = 1; menu <= 10; ++menu) window.controls[kVideoEdits[menu - 1]].text = "clip" + std::to_string(menu) + ".avi";
  });
  editor.ConfigureVideo();
  for (int menu = 1; menu <= 10; ++menu) {
    EXPECT_EQ(shown[kVideoEdits[menu - 1]].text, "old" + std::to_string(menu) + ".avi") << menu;
    EXPECT_EQ(Stored("AviFileName" + std::to_string(menu), "1"), "clip" + std::to_string(menu) + ".avi") << menu;
  }
  EXPECT_EQ(Stored("AviFileName11", "1"), "old11.avi");
}

TEST_F(EditorSettingsDialogsTest, CancelLeavesTheFileAsItWas) {
  const std::string original = "[General]\r\nTitle=Demo\r\n[AviAlignment]\r\n1=Left\r\n; a comment\r\n";
  for (int templateId : {132, 133}) {
    for (bool fileExists : {true, false}) {
      std::filesystem::remove(SettingsFile());
      if (fileExists) WriteSettings(original);
      EditorDialog& editor = Start();
      Answer(templateId, [](RecordingHost& window) {
        for (int id : {1010, 1011, 1012, 1013, 1022, 1030}) window.controls[id].text = "changed";
        window.controls[1013].check = 1;
      }, false);
      if (templateId == 132)
        editor.ConfigureTitleAndSounds();
      else
        editor.ConfigureVideo();
      EXPECT_EQ(SettingsBytes(), fileExists ? std::optional<std::string>(original) : std::nullopt)
          << templateId << " " << fileExists;
    }
  }
}

}  // namespace
