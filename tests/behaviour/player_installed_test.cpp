// A player installed with the system's programs, started without a folder:
// it plays the current folder when that holds a project, and otherwise
// says how to start it and ends with status 2, showing no window.
#include <gtest/gtest.h>

#include "platform/installed_data.h"
#include "player/player_app.h"
#include "player/project_folder.h"
#include "tests/behaviour/player_test_fixture.h"

namespace {

using namespace player_test;

class PlayerInstalledTest : public PlayerTest {
 protected:
  // The programs' folder as an installed system has it: the program alone,
  // the editor's start-up picture in the data folder beside it.
  void Install() {
    const fs::path data = InstalledDataFolder(recorder.modulePath);
    fs::create_directories(data);
    WriteSolidPicture(data / "spotedit.bmp", 20, 10, 0x123456);
  }
  // Ending in the system's separator, as a project folder does.
  std::string WorkFolder() const { return (fs::canonical(workDir) / "").string(); }
};

TEST_F(PlayerInstalledTest, ItPlaysTheCurrentFolderWhenThatHoldsAProject) {
  Install();
  WriteSolidPicture(workDir / "menu1.bmp", 120, 90, NormalColour(1));
  EXPECT_EQ(PlayerProjectFolder(recorder.platform().system), WorkFolder());
  PlayerDialog& player = Launch();
  EXPECT_EQ(settings->path(), WorkFolder() + "menurun.ini");
  EXPECT_EQ(player.clientRect, (Rect{0, 0, 120, 90}));

  // A settings file alone is a project too (its pictures may be missing).
  fs::remove(workDir / "menu1.bmp");
  std::ofstream(workDir / "MENURUN.INI") << "[General]\r\nTitle=Found\r\n";
  EXPECT_EQ(PlayerProjectFolder(recorder.platform().system), WorkFolder());
  Launch();
  EXPECT_EQ(host().caption(), "Found");
}

TEST_F(PlayerInstalledTest, WithoutAProjectItSaysHowToStartItAndShowsNoWindow) {
  Install();
  EXPECT_EQ(PlayerProjectFolder(recorder.platform().system), std::nullopt);
  PlayerApp app(recorder.platform());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(app.InitInstance());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "menurun: no project in " + fs::canonical(workDir).string() + "; start it as: menurun FOLDER\n");
  EXPECT_EQ(app.exitStatus(), 2);
  EXPECT_TRUE(recorder.CallsStartingWith("RunModal").empty()) << "a window was made";
}

TEST_F(PlayerInstalledTest, ANamedFolderOrAProgramFolderOfItsOwnIsPlayedAsDescribed) {
  // Not installed (its folder can be written and has no data folder
  // beside it): its own folder, whatever the current one holds.
  WriteSolidPicture(workDir / "menu1.bmp", 120, 90, NormalColour(1));
  EXPECT_EQ(PlayerProjectFolder(recorder.platform().system), (programDir / "").string());
  PlayerApp app(recorder.platform());
  EXPECT_FALSE(app.InitInstance());
  EXPECT_EQ(app.exitStatus(), 0);
  EXPECT_EQ(recorder.CallsStartingWith("RunModal"), std::vector<std::string>{"RunModal 102"});

  Install();
  recorder.folderArgument = "/somewhere/named/";
  EXPECT_EQ(PlayerProjectFolder(recorder.platform().system), "/somewhere/named/");
}

}  // namespace
