// The editor's project: the program's folder, or the one an installed
// editor asks for, and the start-up picture it shows.
#include <filesystem>
#include <system_error>

#include "base/file_names.h"
#include "base/file_path.h"
#include "editor/editor_dialog.h"
#include "platform/file_dialogs.h"
#include "platform/installed_data.h"
#include "platform/program_start.h"
#include "platform/system_info.h"
#include "shared/installed_program.h"

namespace {

constexpr int kPictureSlot = 0;
constexpr const char* kChooseProjectTitle = "Choose the project folder";

bool Exists(const std::string& folder, const std::string& name) {
  std::error_code error;
  return std::filesystem::exists(SystemPath(ResolveFileNameIn(folder, name)), error);
}

}  // namespace

std::optional<std::string> EditorDialog::ProjectFolder() {
  SystemInfo& system = platform().system;
  if (system.FolderArgument() || !IsInstalledProgramFolder(modulePath)) return system.ProgramFolder();
  const std::optional<std::string> chosen = platform().fileDialogs.GetExistingFolder(kChooseProjectTitle);
  if (!chosen) return std::nullopt;
  // Entered as a folder named on the command line is, PWD included, so that
  // the player started from here sees the same folder.
  std::string problem;
  return EnterProgramFolder(*chosen, problem);
}

bool EditorDialog::LoadStartupPicture(const std::string& programDir) {
  splashPath = programDir + "spotedit.bmp";
  if (images.loadImage(splashPath, kPictureSlot)) return true;
  const std::string installed = InstalledDataFolder(modulePath) + "spotedit.bmp";
  if (!Exists(InstalledDataFolder(modulePath), "spotedit.bmp")) return false;
  splashPath = installed;
  return images.loadImage(splashPath, kPictureSlot);
}
