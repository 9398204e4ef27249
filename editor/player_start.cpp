// F5: the player beside the editor, started on this project so that the
// author can try the menu at once. Nothing is saved: everything is stored
// already.
#include <filesystem>

#include "base/file_names.h"
#include "editor/editor_dialog.h"
#include "platform/message_boxes.h"
#include "platform/shell_launcher.h"

void EditorDialog::StartPlayer() {
  const std::string player = DirectoryOf(modulePath) + "menurun";
  std::error_code error;
  if (!std::filesystem::is_regular_file(player, error)) {
    platform().messages.MessageBox("There is no player to start: " + player + " is not there.", MB_OK);
    return;
  }
  // It finds the project in its own folder, which is the editor's; the
  // current folder stays the editor's.
  platform().shell.ShellExecute("open", player, std::nullopt, SW_SHOWNORMAL);
}
