// The programs started elsewhere with a project folder on the command line
// work on that project as if started there: the player shows its menu 1,
// runs its relative actions and writes its log there; the editor shows the
// project's start-up picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/support/e2e_test.h"
#include "tests/e2e/support/pixels.h"
#include "tests/e2e/support/settings_text.h"
#include "tests/e2e/support/test_pictures.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 180;
const QRect kRunScript(20, 20, 100, 60);

class FolderArgumentTest : public EndToEndTest {
 protected:
  // The built program, not a copy in the project, started from another folder.
  ChildProcess StartWithFolder(const std::string& program) const {
    return ChildProcess({(TempProject::BuildBinaryFolder() / program).string(), project.folder().string()},
                        OnDisplay(server->display(), elsewhere.path().string()));
  }
  bool Shows(const BmpSpec& picture, QPoint origin) {
    return WaitForScreen([&](const QImage& shot) {
      return CountDifferentPixels(shot, origin, ColorsOf(picture), QRect(0, 0, picture.width, picture.height)) == 0;
    });
  }

  TempFolder elsewhere{"menurun-e2e-elsewhere"};
};

TEST_F(FolderArgumentTest, PlayerShowsTheFoldersMenuAndRunsItsActionsThere) {
  const BmpSpec normal = MenuPicture(1, false, kWidth, kHeight);
  ASSERT_TRUE(project.WritePicture("menu1.bmp", normal));
  ASSERT_TRUE(project.WritePicture("menu1h.bmp", MenuPicture(1, true, kWidth, kHeight)));
  // Relative to the current folder, which must be the project's.
  ASSERT_TRUE(project.WriteScript("where.sh", "#!/bin/sh\npwd > ran-in.part && mv ran-in.part ran-in.txt\n"));
  ASSERT_TRUE(project.WriteText(
      "menurun.ini",
      SettingsText({{"General", {{"Title", "Folder argument"}}},
                    {"Debug", {{"Logging", "TRUE"}}},
                    {"Rectangles1", {{"1", "20,20,120,80"}}},
                    {"Executable1", {{"1", "where.sh"}}},
                    {"QuitAfterExecute1", {{"1", "FALSE"}}}})));
  ASSERT_TRUE(desktop->MoveMouse(1023, 767));

  ChildProcess player = StartWithFolder("menurun");
  ASSERT_TRUE(player.started());
  const auto window = desktop->FindActiveWindowOf(player.pid());
  ASSERT_TRUE(window) << "the player shows no active window";
  EXPECT_EQ(desktop->WindowName(*window), "Folder argument");
  EXPECT_TRUE(Shows(normal, {0, 0})) << "the player does not show the folder's menu 1";
  EXPECT_TRUE(project.Exists("autodbg.txt")) << "the log is not in the project folder";
  EXPECT_FALSE(std::filesystem::exists(elsewhere.path() / "autodbg.txt"));

  ASSERT_TRUE(desktop->MoveMouse(kRunScript.center().x(), kRunScript.center().y()));
  ASSERT_TRUE(desktop->Click());
  ASSERT_TRUE(WaitUntil([&] { return project.Exists("ran-in.txt"); })) << "the relative action did not run";
  EXPECT_EQ(project.ReadText("ran-in.txt"), std::filesystem::canonical(project.folder()).string() + "\n");
  EXPECT_TRUE(player.running());
}

TEST_F(FolderArgumentTest, EditorShowsTheFoldersStartupPicture) {
  // Unlike the one built beside the program.
  const BmpSpec startup = MenuPicture(7, true, kWidth, kHeight);
  ASSERT_TRUE(project.WritePicture("spotedit.bmp", startup));

  ChildProcess editor = StartWithFolder("spotedit");
  ASSERT_TRUE(editor.started());
  const auto window = desktop->FindWindowOf(editor.pid());
  ASSERT_TRUE(window) << "the editor shows no window";
  EXPECT_EQ(desktop->WindowName(*window), "Menurun Wizard");
  ASSERT_TRUE(WaitUntil([&] {
    const auto geometry = desktop->WindowGeometry(*window);
    return geometry && geometry->size() == QSize(kWidth, kHeight);
  })) << "the editor's window does not fit the folder's picture";
  const QRect geometry = desktop->WindowGeometry(*window).value_or(QRect());
  EXPECT_TRUE(Shows(startup, geometry.topLeft())) << "the editor does not show the folder's start-up picture";
  EXPECT_TRUE(editor.running());
}

}  // namespace
