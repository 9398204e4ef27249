// The editor installed with the system's programs (a bin folder with the
// data folder beside it) and started without a folder asks for the project
// with the folder dialog, then shows the installed start-up picture and
// works in the chosen folder; cancelling ends it quietly.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/support/e2e_test.h"
#include "tests/e2e/support/installed_prefix.h"
#include "tests/e2e/support/pixels.h"
#include "tests/e2e/support/test_pictures.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const char* const kFolderDialog = "Choose the project folder";

class InstalledEditorTest : public EndToEndTest {
 protected:
  void SetUp() override {
    EndToEndTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(InstallLikeThePackage(prefix.path(), "spotedit", installedPicture))
        << "the built editor cannot be installed";
    editor = ChildProcess({(prefix.path() / "bin/spotedit").string()},
                          OnDisplay(server->display(), elsewhere.path().string()));
    ASSERT_TRUE(editor.started());
    const auto dialog = desktop->FindActiveWindowOf(editor.pid());
    ASSERT_TRUE(dialog) << "the editor shows no window";
    ASSERT_EQ(desktop->WindowName(*dialog), kFolderDialog);
  }

  std::optional<WindowId> WindowCaptioned(const std::string& caption) const {
    std::optional<WindowId> found;
    WaitUntil([&] {
      for (const WindowId& window : desktop->WindowsOf(editor.pid()))
        if (desktop->WindowName(window) == caption) found = window;
      return found.has_value();
    });
    return found;
  }

  const BmpSpec installedPicture = MenuPicture(9, false, 200, 150);
  TempFolder prefix{"menurun-e2e-prefix"};
  TempFolder elsewhere{"menurun-e2e-elsewhere"};
  ChildProcess editor;
};

TEST_F(InstalledEditorTest, WorksInTheChosenFolderWithTheInstalledStartUpPicture) {
  ASSERT_TRUE(desktop->Type(project.folder().string()));
  ASSERT_TRUE(desktop->Key("Return"));
  const auto window = WindowCaptioned("Menurun Wizard");
  ASSERT_TRUE(window) << "the editor's window does not show after the choice";
  ASSERT_TRUE(WaitUntil([&] {
    const auto geometry = desktop->WindowGeometry(*window);
    return geometry && geometry->size() == QSize(installedPicture.width, installedPicture.height);
  })) << "the window does not fit the installed start-up picture";
  const QPoint origin = desktop->WindowGeometry(*window).value_or(QRect()).topLeft();
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) {
    return CountDifferentPixels(shot, origin, ColorsOf(installedPicture),
                                QRect(0, 0, installedPicture.width, installedPicture.height)) == 0;
  })) << "the editor does not show the installed start-up picture";
  // Names such as "menu1h.bmp" resolve in the project from now on.
  EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(editor.pid()) + "/cwd"), project.folder());
  EXPECT_TRUE(editor.running());
}

TEST_F(InstalledEditorTest, CancellingTheChoiceEndsTheEditor) {
  ASSERT_TRUE(desktop->Key("Escape"));
  EXPECT_EQ(editor.WaitForExit(Milliseconds(10000)), 0);
  EXPECT_FALSE(fs::exists(project.folder() / "menurun.ini"));
  EXPECT_FALSE(fs::exists(elsewhere.path() / "menurun.ini"));
}

}  // namespace
