#include "tests/behaviour/editor_test_fixture.h"

namespace {

using namespace editor_test;

struct NameCase {
  const char* path;
  std::optional<std::string> number;
};

TEST(EditorHighlightName, FindsTheMenuNumberTextInTheFileName) {
  const NameCase cases[] = {
      {"C:\\CD\\MENU7H.BMP", "7"},
      {"C:\\CD\\menu12h.bmp", "12"},
      {"C:\\CD\\MENU07H.BMP", "07"},
      {"C:\\CD\\MENU7.BMP", std::nullopt},
      {"C:\\CD\\MENU55H.BMP", "55"},
      {"/media/cd/Menu9H.Bmp", "9"},
      {"menu3h.bmp", "3"},
      // Two characters before "H." when no "U" stands before the first.
      {"C:\\CD\\12H.BMP", "12"},
      // A folder's "H." does not count, nor does a folder named like a picture.
      {"C:\\PATH.X\\MENU7H.BMP", "7"},
      {"/home/author/PATH.X/menu7h.bmp", "7"},
      {"C:\\MENU9H.BMP\\MENU4H.BMP", "4"},
      {"C:/cd\\MENU8H.BMP", "8"},
      // Texts that are no number.
      {"C:\\CD\\PATH.X", std::nullopt},
      {"C:\\CD\\graph.bmp", std::nullopt},
      {"C:\\CD\\MENUXH.BMP", std::nullopt},
      {"C:\\CD\\H.BMP", std::nullopt},
      {"C:\\CD\\", std::nullopt},
      {"", std::nullopt},
  };
  for (const NameCase& name : cases)
    EXPECT_EQ(EditorDialog::ParseHighlightName(name.path), name.number) << name.path;
}

class EditorOpenSpecificTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    WriteSplash();
    AnswerActions({"run.exe", -1, 0, true});
  }
  void OpenSpecific(const fs::path& path) {
    recorder.fileDialogAnswers.push_back(path.string());
    dialog->OpenSpecificImage();
  }
};

TEST_F(EditorOpenSpecificTest, KeepsTheNumberingOfTheLatestFirstOrNextCommand) {
  WriteHighlight(1);
  WriteHighlight(2);
  WriteHighlight(5);
  EditorDialog& editor = Start();
  editor.OpenMenuImage(1);
  editor.OpenMenuImage(2);
  for (int hotspot = 0; hotspot < 3; ++hotspot) Drag(Point{10, 10 + 20 * hotspot}, Point{50, 20 + 20 * hotspot});
  ASSERT_EQ(Stored("Rectangles2", "3"), "10,50,50,60");

  WriteSettings(*SettingsBytes() + "[Rectangles5]\r\n1=1,1,9,9\r\n4=2,2,8,8\r\n7=3,3,7,7\r\n");
  OpenSpecific(workDir / "menu5h.bmp");
  EXPECT_EQ(editor.currentMenu, 5);
  EXPECT_EQ(editor.hotspotCount, 3);
  EXPECT_EQ(recorder.CallsStartingWith("ShowMessageBox").back(),
            "ShowMessageBox Any previous configuration for menu5h.bmp has been erased.\n You must remark the entire image");
  EXPECT_FALSE(Stored("Rectangles5", "1"));
  EXPECT_FALSE(Stored("Rectangles5", "7"));

  Drag(Point{100, 100}, Point{150, 120});
  EXPECT_EQ(Stored("Rectangles5", "4"), "100,100,150,120");
  EXPECT_EQ(Stored("Executable5", "4"), "run.exe");
  EXPECT_FALSE(Stored("Rectangles5", "1"));
  // Menu 2's hotspots stay.
  EXPECT_EQ(Stored("Rectangles2", "1"), "10,10,50,20");
}

TEST_F(EditorOpenSpecificTest, ClearRestartsTheNumberingAndTheFile) {
  WriteHighlight(1);
  EditorDialog& editor = Start();
  editor.OpenMenuImage(1);
  Drag(Point{1, 2}, Point{30, 40});
  Drag(Point{3, 4}, Point{30, 40});
  ASSERT_EQ(editor.hotspotCount, 2);

  recorder.messageBoxAnswers.push_back(kIdYes);
  editor.ClearProject();
  EXPECT_FALSE(SettingsBytes());
  EXPECT_EQ(editor.hotspotCount, 0);
  EXPECT_EQ(host().caption(), "menu1h.bmp");

  Drag(Point{5, 6}, Point{30, 40});
  EXPECT_EQ(SectionNames(), (std::vector<std::string>{"Rectangles1", "Executable1", "QuitAfterExecute1"}));
  EXPECT_EQ(Stored("Rectangles1", "1"), "5,6,30,40");
  EXPECT_FALSE(Stored("Rectangles1", "2"));
}

TEST_F(EditorOpenSpecificTest, ALeadingZeroNamesTheMenuAndTheMessageKeepsTheText) {
  WriteSolidPicture(workDir / "MENU07H.BMP", 40, 40, 0x445566);
  EditorDialog& editor = Start();
  OpenSpecific(workDir / "MENU07H.BMP");
  EXPECT_EQ(editor.currentMenu, 7);
  EXPECT_EQ(recorder.CallsStartingWith("ShowMessageBox"),
            std::vector<std::string>{
                "ShowMessageBox Any previous configuration for menu07h.bmp has been erased.\n You must remark the entire "
                "image"});
}

TEST_F(EditorOpenSpecificTest, NumbersAboveFortyAreAccepted) {
  WriteSolidPicture(workDir / "MENU55H.BMP", 40, 40, 0x445566);
  EditorDialog& editor = Start();
  OpenSpecific(workDir / "MENU55H.BMP");
  EXPECT_EQ(editor.currentMenu, 55);
  Drag(Point{1, 1}, Point{20, 20});
  EXPECT_EQ(Stored("Rectangles55", "1"), "1,1,20,20");
}

TEST_F(EditorOpenSpecificTest, AFolderWithHDotNeitherErasesNorReceivesAnotherMenu) {
  fs::create_directories(workDir / "PATH.X");
  WriteSolidPicture(workDir / "PATH.X" / "MENU7H.BMP", 60, 40, 0x445566);
  WriteSettings("[Rectangles0]\r\n1=1,2,3,4\r\n[Rectangles7]\r\n1=5,6,7,8\r\n");
  EditorDialog& editor = Start();
  OpenSpecific(workDir / "PATH.X" / "MENU7H.BMP");
  EXPECT_EQ(editor.currentMenu, 7);
  EXPECT_EQ(SectionNames(), std::vector<std::string>{"Rectangles0"});
  Drag(Point{1, 1}, Point{20, 20});
  EXPECT_EQ(Stored("Rectangles7", "1"), "1,1,20,20");
  EXPECT_EQ(Stored("Rectangles0", "1"), "1,2,3,4");
}

TEST_F(EditorOpenSpecificTest, ANameWithoutANumberChangesNothing) {
  WriteSolidPicture(workDir / "graph.bmp", 60, 40, 0x445566);
  WriteSettings("[Rectangles1]\r\n1=1,2,3,4\r\n");
  const std::string before = *SettingsBytes();
  EditorDialog& editor = Start();
  OpenSpecific(workDir / "graph.bmp");
  EXPECT_EQ(editor.currentMenu, 1);
  EXPECT_EQ(host().caption(), "Menurun Wizard");
  EXPECT_EQ(SettingsBytes(), before);
  EXPECT_TRUE(recorder.CallsStartingWith("MoveWindow").empty());
}

}  // namespace
