// The Windows editor under Wine: a right click opens the context menu, its
// title and sounds command opens that dialog over the editor, and what is
// typed there is stored when the dialog is accepted with Enter.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/support/pixels.h"
#include "tests/e2e/support/test_pictures.h"
#include "tests/win32e2e/support/wine_test.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

class WindowsEditorContextMenuTest : public WineTest {
 protected:
  // The process's windows other than `known`, waiting for one to show.
  std::optional<WindowId> NewWindowOf(pid_t process, const std::vector<WindowId>& known) {
    std::optional<WindowId> found;
    WaitUntil([&] {
      for (const WindowId& window : desktop->WindowsOf(process))
        if (std::find(known.begin(), known.end(), window) == known.end()) found = window;
      return found.has_value();
    });
    return found;
  }
};

TEST_F(WindowsEditorContextMenuTest, RightClickOpensTheMenuWhoseCommandOpensTheTitleDialog) {
  const BmpSpec splash = MenuPicture(1, false, kWidth, kHeight);
  ASSERT_TRUE(CopyWindowsProgram("spotedit.exe"));
  ASSERT_TRUE(project.WritePicture("spotedit.bmp", splash));

  ChildProcess editor = StartWindows("spotedit.exe");
  ASSERT_TRUE(editor.started());
  const std::optional<WindowId> window = desktop->FindWindowOf(editor.pid(), Milliseconds(60000));
  ASSERT_TRUE(window) << "the editor shows no window";
  EXPECT_TRUE(WaitUntil([&] { return desktop->WindowName(*window) == "Menurun Wizard"; }));
  std::optional<QPoint> origin;
  ASSERT_TRUE(WaitUntil([&] { return (origin = ClientOrigin(*window, kWidth, kHeight)).has_value(); }));
  const QRect picture(0, 0, kWidth, kHeight);
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) {
    return CountDifferentPixels(shot, *origin, ColorsOf(splash), picture) == 0;
  })) << "the start-up picture is not shown 1:1";

  ASSERT_TRUE(desktop->MoveMouse(origin->x() + 100, origin->y() + 100));
  ASSERT_TRUE(desktop->Click(3));
  const std::optional<WindowId> menu = NewWindowOf(editor.pid(), {*window});
  ASSERT_TRUE(menu) << "no context menu opened";
  // Clear, then the title and sounds command; separators are passed over.
  ASSERT_TRUE(desktop->Key("Down"));
  ASSERT_TRUE(desktop->Key("Down"));
  ASSERT_TRUE(desktop->Key("Return"));

  std::optional<WindowId> dialog;
  ASSERT_TRUE(WaitUntil([&] {
    for (const WindowId& candidate : desktop->WindowsOf(editor.pid()))
      if (desktop->WindowName(candidate) == "Configure Title Bar and Wav Files Dialog") dialog = candidate;
    return dialog.has_value();
  })) << "the title and sounds dialog did not open";
  // The focus starts in the title, its text selected: typing replaces it.
  ASSERT_TRUE(WaitUntil([&] { return desktop->FocusedWindow() == dialog; })) << "focus on " << desktop->FocusedWindow().value_or("none") << ", dialog " << *dialog << " main " << *window;
  ASSERT_TRUE(desktop->Type("Wine title"));
  ASSERT_TRUE(desktop->Key("Return"));
  EXPECT_TRUE(WaitUntil([&] { return project.ReadText("menurun.ini").find("Title=Wine title") != std::string::npos; }))
      << project.ReadText("menurun.ini");
  EXPECT_TRUE(editor.running());
}

}  // namespace
