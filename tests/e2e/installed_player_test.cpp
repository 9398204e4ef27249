// The player installed with the system's programs (a bin folder with the
// data folder beside it), typed in a terminal without a folder: inside a
// project it plays that project, anywhere else it says in one line how to
// start it and ends with status 2, showing no window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/e2e/support/e2e_test.h"
#include "tests/e2e/support/installed_prefix.h"
#include "tests/e2e/support/pixels.h"
#include "tests/e2e/support/test_pictures.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class InstalledPlayerTest : public EndToEndTest {
 protected:
  void SetUp() override {
    EndToEndTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(InstallLikeThePackage(prefix.path(), "menurun", MenuPicture(9, false, 20, 10)))
        << "the built player cannot be installed";
  }
  ChildProcess StartIn(const fs::path& folder, const std::string& output = {}) {
    LaunchOptions options = OnDisplay(server->display(), folder.string());
    options.outputFile = output;
    return ChildProcess({(prefix.path() / "bin/menurun").string()}, options);
  }

  TempFolder prefix{"menurun-e2e-prefix"};
  TempFolder elsewhere{"menurun-e2e-elsewhere"};
};

TEST_F(InstalledPlayerTest, InsideAProjectItPlaysThatProject) {
  const BmpSpec menu = MenuPicture(1, false, 240, 160);
  ASSERT_TRUE(project.WritePicture("menu1.bmp", menu));
  ASSERT_TRUE(project.WriteText("menurun.ini", "[General]\r\nTitle=Typed in its folder\r\n"));
  ChildProcess player = StartIn(project.folder());
  ASSERT_TRUE(player.started());
  const std::optional<WindowId> window = desktop->FindWindowOf(player.pid());
  ASSERT_TRUE(window) << "the player shows no window";
  EXPECT_TRUE(WaitUntil([&] { return desktop->WindowName(*window) == "Typed in its folder"; }));
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) {
    return CountDifferentPixels(shot, {0, 0}, ColorsOf(menu), QRect(0, 0, menu.width, menu.height)) == 0;
  })) << "the player does not show the project's menu 1";
}

TEST_F(InstalledPlayerTest, ElsewhereItSaysHowToStartItInOneLineAndShowsNoWindow) {
  const fs::path output = prefix.path() / "output.txt";
  ChildProcess player = StartIn(elsewhere.path(), output.string());
  ASSERT_TRUE(player.started());
  EXPECT_EQ(player.WaitForExit(Milliseconds(15000)), 2);
  std::ifstream file(output);
  const std::string said((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(said, "menurun: no project in " + elsewhere.path().string() + "; start it as: menurun FOLDER\n");
  EXPECT_TRUE(desktop->WindowsOf(player.pid()).empty());
}

}  // namespace
