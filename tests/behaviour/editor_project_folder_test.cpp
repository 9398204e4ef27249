// Where the editor finds its project: the folder named on the command line,
// its own folder, or, installed with the system's programs, a folder the
// author chooses; the start-up picture then comes from the project or from
// the installed data folder.
#include "platform/installed_data.h"
#include "shared/installed_program.h"

#include <cstdlib>

#include "tests/behaviour/editor_test_fixture.h"
#include "tests/support/later_programs.h"

namespace {

using namespace editor_test;

constexpr std::uint32_t kInstalledSplashColour = 0x996633;
const char* const kAskForFolder = "GetExistingFolder Choose the project folder";

class EditorProjectFolderTest : public EditorTest {
 protected:
  // The programs' folder as an installed system has it: the program alone,
  // the start-up picture in the data folder beside it.
  fs::path InstallData() {
    const fs::path data = InstalledDataFolder(recorder.modulePath);
    fs::create_directories(data);
    WriteSolidPicture(data / "spotedit.bmp", 200, 100, kInstalledSplashColour);
    return fs::canonical(data);
  }
  fs::path MakeProject() {
    const fs::path project = root / "project";
    fs::create_directories(project);
    return project;
  }
  // The colour the window shows once the start-up is repainted.
  std::uint32_t ShownColour(EditorDialog& editor) {
    editor.OnEraseBkgnd();
    return Pixel(5, 5);
  }
};

TEST_F(EditorProjectFolderTest, InstalledWithoutAFolderItAsksForTheProjectAndEntersIt) {
  const fs::path data = InstallData();
  const fs::path project = MakeProject();
  recorder.folderDialogAnswers.push_back(project.string());

  EditorDialog& editor = Launch();
  EXPECT_EQ(recorder.CallsStartingWith("GetExistingFolder"), std::vector<std::string>{kAskForFolder});
  EXPECT_EQ(editor.settingsPath, (project / "menurun.ini").string());
  EXPECT_EQ(settings->path(), editor.settingsPath);
  EXPECT_EQ(fs::current_path(), fs::canonical(project));
  ExpectLaterProgramsToldOfFolder(fs::canonical(project));
  // The project has no start-up picture of its own: the installed one.
  EXPECT_EQ(fs::canonical(editor.splashPath), data / "spotedit.bmp");
  EXPECT_EQ(host().caption(), "Menurun Wizard");
  EXPECT_EQ(ShownColour(editor), OnScreen(kInstalledSplashColour));
  EXPECT_TRUE(recorder.CallsStartingWith("ShowMessageBox").empty());
}

TEST_F(EditorProjectFolderTest, AProjectsOwnStartUpPictureComesBeforeTheInstalledOne) {
  InstallData();
  const fs::path project = MakeProject();
  WriteSolidPicture(project / "spotedit.bmp", 120, 80, kSplashColour);
  recorder.folderDialogAnswers.push_back(project.string());

  EditorDialog& editor = Launch();
  EXPECT_EQ(editor.splashPath, (project / "spotedit.bmp").string());
  EXPECT_EQ(editor.images.imageWidth(), 120);
  EXPECT_EQ(ShownColour(editor), OnScreen(kSplashColour));
}

TEST_F(EditorProjectFolderTest, CancellingTheChoiceEndsTheEditorWithoutAMessage) {
  InstallData();
  EditorDialog& editor = Launch();
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"SetIcon 128 big", "SetIcon 128 small", kAskForFolder,
                                                      "PostClose"}));
  EXPECT_TRUE(host().closePosted());
  EXPECT_EQ(fs::current_path(), fs::canonical(workDir));
  EXPECT_EQ(editor.settingsPath, "");
}

TEST_F(EditorProjectFolderTest, AFolderNamedOnTheCommandLineIsUsedWithoutAsking) {
  const fs::path data = InstallData();
  const fs::path project = MakeProject();
  recorder.folderArgument = (project / "").string();

  EditorDialog& editor = Launch();
  EXPECT_TRUE(recorder.CallsStartingWith("GetExistingFolder").empty());
  EXPECT_EQ(editor.settingsPath, (project / "menurun.ini").string());
  EXPECT_EQ(fs::canonical(editor.splashPath), data / "spotedit.bmp");
  EXPECT_EQ(host().caption(), "Menurun Wizard");
}

TEST_F(EditorProjectFolderTest, AProgramFolderHoldingAProjectIsNeverReplaced) {
  // Whichever picture shows that the folder is a project, it stays the
  // project even with an installed data folder beside it.
  InstallData();
  for (const char* picture : {"spotedit.bmp", "menu1.bmp", "menu1h.bmp"}) {
    fs::remove(programDir / "spotedit.bmp");
    WriteSolidPicture(programDir / picture, 50, 40, kSplashColour);
    recorder.calls.clear();
    EditorDialog& editor = Launch();
    EXPECT_TRUE(recorder.CallsStartingWith("GetExistingFolder").empty()) << picture;
    EXPECT_EQ(editor.settingsPath, (programDir / "menurun.ini").string()) << picture;
    fs::remove(programDir / picture);
  }
}

TEST_F(EditorProjectFolderTest, AWritableProgramFolderWithoutDataFolderIsAProject) {
  // A copied editor without its picture keeps the described failure.
  EXPECT_FALSE(IsInstalledProgramFolder(recorder.modulePath));
  InstallData();
  EXPECT_TRUE(IsInstalledProgramFolder(recorder.modulePath));
}

}  // namespace
