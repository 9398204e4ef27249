#pragma once
// The base of the editor's end-to-end tests: spotedit copied into the
// project folder with its start-up picture and two highlighted menus,
// started, and driven through its context menu.
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/support/e2e_test.h"
#include "tests/support/bmp_writer.h"

// The context menu's items as the keyboard reaches them from the top:
// the number of Down presses that select each.
enum class EditorCommand { Clear = 1, TitleAndSounds = 2, VideoProperties = 3, OpenMenu1 = 4, OpenNext = 5 };

class EditorTest : public EndToEndTest {
 protected:
  static constexpr int kMenuWidth = 400;
  static constexpr int kMenuHeight = 300;

  void SetUp() override;

  static BmpSpec Normal(int menu);
  static BmpSpec Lit(int menu);

  // Right-clicks the picture and waits for the context menu.
  void OpenContextMenu();
  // Opens the context menu and chooses the command with the keyboard.
  void Choose(EditorCommand command);
  // Waits for a window of the editor with exactly this caption to show and
  // take the keyboard, so that keys pressed next reach it.
  std::optional<WindowId> WaitForDialog(const std::string& caption) const;
  // Waits until the editor's main window has this caption.
  bool WaitForCaption(const std::string& caption) const;
  // The editor's main window on the screen, as now.
  QRect EditorGeometry() const;
  // Drags on the picture from `from` to `to` (client points) in steps.
  void Drag(QPoint from, QPoint to);
  // Waits for the highlight-actions dialog and accepts it after typing
  // `typed` and pressing `keys` (xdotool names).
  void AnswerHighlightActions(const std::string& typed, const std::vector<std::string>& keys);
  // Chooses "Open Menu1h.bmp" and waits for its caption.
  void OpenMenu1();
  // A value in the project's settings file, if stored.
  std::optional<std::string> Setting(const std::string& section, const std::string& key) const;

  ChildProcess editor;
  WindowId editorWindow;
};
