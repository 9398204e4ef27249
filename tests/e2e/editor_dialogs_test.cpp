// The editor's title, sound and video dialogs, filled in from the keyboard:
// what they store, and the player showing the stored title.
#include <gtest/gtest.h>

#include "tests/e2e/support/editor_test.h"
#include "tests/e2e/support/test_pictures.h"

namespace {

const char* const kTitleDialog = "Configure Title Bar and Wav Files Dialog";
const char* const kVideoDialog = "Configure AVI Properties Dialog";

class EditorDialogsTest : public EditorTest {
 protected:
  void Open(EditorCommand command, const std::string& caption) {
    Choose(command);
    ASSERT_TRUE(WaitForDialog(caption)) << "no window captioned " << caption;
  }
  // Replaces the focused edit's text.
  void Retype(const std::string& text) {
    ASSERT_TRUE(desktop->Key("ctrl+a"));
    ASSERT_TRUE(desktop->Type(text));
  }
  void PressAndWaitForClose(const std::string& key) {
    ASSERT_TRUE(desktop->Key(key));
    ASSERT_TRUE(WaitUntil([&] { return desktop->WindowsOf(editor.pid()).size() == 1; })) << "the dialog stayed open";
  }
  std::string Stored() const { return "menurun.ini holds:\n" + project.ReadText("menurun.ini"); }
};

TEST_F(EditorDialogsTest, TitleAndSoundsAreStoredAndThePlayerShowsTheTitle) {
  ASSERT_NO_FATAL_FAILURE(Open(EditorCommand::TitleAndSounds, kTitleDialog));
  // The edits in tab order: title, pass-over, select, menu-change sound.
  ASSERT_NO_FATAL_FAILURE(Retype("Our menu"));
  for (const char* sound : {"over.wav", "press.wav", "swap.wav"}) {
    ASSERT_TRUE(desktop->Key("Tab"));
    ASSERT_NO_FATAL_FAILURE(Retype(sound));
  }
  ASSERT_NO_FATAL_FAILURE(PressAndWaitForClose("Return"));
  EXPECT_TRUE(WaitUntil([&] {
    return Setting("General", "Title") == "Our menu" && Setting("PassOverSound", "1") == "over.wav" &&
           Setting("SelectSound", "1") == "press.wav" && Setting("MenuChangeSound", "1") == "swap.wav";
  })) << Stored();

  editor.Stop();
  ASSERT_TRUE(project.CopyFromBuild("menurun"));
  ASSERT_TRUE(project.WritePicture("menu1.bmp", Normal(1)));
  ChildProcess player = Start("menurun");
  const auto window = desktop->FindWindowOf(player.pid());
  ASSERT_TRUE(window) << "the player shows no window";
  EXPECT_TRUE(WaitUntil([&] { return desktop->WindowName(*window) == "Our menu"; }))
      << "caption " << desktop->WindowName(*window).value_or("?");
}

TEST_F(EditorDialogsTest, TitleDialogAcceptedUnchangedStoresItsPlaceholders) {
  ASSERT_NO_FATAL_FAILURE(Open(EditorCommand::TitleAndSounds, kTitleDialog));
  ASSERT_NO_FATAL_FAILURE(PressAndWaitForClose("Return"));
  const std::string placeholder = "Change this to a wav file name like chimes.wav";
  EXPECT_TRUE(WaitUntil([&] {
    return Setting("General", "Title") == "Change this to the wording you want in the title bar" &&
           Setting("PassOverSound", "1") == placeholder && Setting("SelectSound", "1") == placeholder &&
           Setting("MenuChangeSound", "1") == placeholder;
  })) << Stored();
}

TEST_F(EditorDialogsTest, VideoOptionsChosenWithTheKeyboardAreStored) {
  ASSERT_NO_FATAL_FAILURE(Open(EditorCommand::VideoProperties, kVideoDialog));
  // Tab stops: the placement group (on "Top"), the style group (on "Stop"),
  // the play bar box, then the clip names of menus 1, 2, ...
  ASSERT_TRUE(desktop->Key("space"));
  ASSERT_TRUE(desktop->Key("Tab"));
  ASSERT_TRUE(desktop->Key("space"));
  ASSERT_TRUE(desktop->Key("Tab"));
  ASSERT_TRUE(desktop->Key("space"));
  ASSERT_TRUE(desktop->Key("Tab"));
  ASSERT_TRUE(desktop->Type("first.avi"));
  ASSERT_TRUE(desktop->Key("Tab"));
  ASSERT_TRUE(desktop->Type("second.avi"));
  ASSERT_NO_FATAL_FAILURE(PressAndWaitForClose("Return"));
  EXPECT_TRUE(WaitUntil([&] {
    return Setting("AviPlayBarOn", "1") == "TRUE" && Setting("AviSelectStyle", "1") == "Stop" &&
           Setting("AviAlignment", "1") == "Top" && Setting("AviFileName1", "1") == "first.avi" &&
           Setting("AviFileName2", "1") == "second.avi" && Setting("AviFileName10", "1") == "";
  })) << Stored();
}

TEST_F(EditorDialogsTest, VideoDefaultsAreStoredWhenAcceptedUnchanged) {
  ASSERT_NO_FATAL_FAILURE(Open(EditorCommand::VideoProperties, kVideoDialog));
  ASSERT_NO_FATAL_FAILURE(PressAndWaitForClose("Return"));
  EXPECT_TRUE(WaitUntil([&] {
    return Setting("AviPlayBarOn", "1") == "FALSE" && Setting("AviSelectStyle", "1") == "Pause" &&
           Setting("AviAlignment", "1") == "Center" && Setting("AviFileName1", "1") == "";
  })) << Stored();
}

TEST_F(EditorDialogsTest, CancelledDialogsStoreNothing) {
  ASSERT_NO_FATAL_FAILURE(Open(EditorCommand::TitleAndSounds, kTitleDialog));
  ASSERT_NO_FATAL_FAILURE(Retype("Not wanted"));
  ASSERT_NO_FATAL_FAILURE(PressAndWaitForClose("Escape"));
  ASSERT_NO_FATAL_FAILURE(Open(EditorCommand::VideoProperties, kVideoDialog));
  ASSERT_NO_FATAL_FAILURE(PressAndWaitForClose("Escape"));
  // A write comes right after a dialog ends, before the editor handles the
  // next click: once the context menu shows again, it would have happened.
  ASSERT_NO_FATAL_FAILURE(OpenContextMenu());
  ASSERT_NO_FATAL_FAILURE(PressAndWaitForClose("Escape"));
  EXPECT_FALSE(project.Exists("menurun.ini")) << Stored();
  EXPECT_EQ(desktop->WindowName(editorWindow), "Menurun Wizard") << "Escape in a dialog ended the editor";
}

}  // namespace
