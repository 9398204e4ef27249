// F5: the player beside the editor, started on this project so that the
// author can try the menu at once. Nothing is saved: everything is stored
// already.
#include <filesystem>

#include "base/file_names.h"
#include "base/file_path.h"
#include "editor/editor_dialog.h"
#include "platform/message_boxes.h"
#include "platform/shell_launcher.h"

#ifndef MENURUN_PROGRAM_SUFFIX
#error "MENURUN_PROGRAM_SUFFIX ends the programs' file names (\".exe\" on Windows)"
#endif

void EditorDialog::StartPlayer() {
  const std::string player = DirectoryOf(modulePath) + "menurun" MENURUN_PROGRAM_SUFFIX;
  std::error_code error;
  if (!std::filesystem::is_regular_file(SystemPath(player), error)) {
    platform().messages.ShowMessageBox("There is no player to start: " + player + " is not there.", kMessageBoxOk);
    return;
  }
  // The project is the folder of the settings file, handed over as the
  // player's folder argument (quoted, so that blanks stay in it); the
  // current folder stays the editor's.
  std::string folder = DirectoryOf(settingsPath);
  // Without its last separator: on Windows a backslash before the closing
  // quote would escape it. A drive's root keeps its backslash, doubled for
  // the same reason.
  const bool driveRoot = folder.size() == 3 && folder[1] == ':';
  if (driveRoot && folder.back() == '\\') {
    folder += '\\';
  } else if (folder.size() > 1 && !driveRoot && (folder.back() == '/' || folder.back() == '\\')) {
    folder.pop_back();
  }
  platform().shell.ShellExecuteFile("open", player, "\"" + folder + "\"", kShowNormal);
}
