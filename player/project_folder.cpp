#include "player/project_folder.h"

#include <filesystem>
#include <system_error>

#include "base/file_names.h"
#include "base/file_path.h"
#include "common/project_format.h"
#include "shared/installed_program.h"

namespace fs = std::filesystem;

namespace {

// The current folder as the command line's folder is given: absolute,
// ending in the system's separator.
std::string CurrentFolder() {
  std::error_code error;
  std::string folder = NameOfPath(fs::current_path(error));
  const char separator = static_cast<char>(fs::path::preferred_separator);
  if (!folder.ends_with(separator)) folder += separator;
  return folder;
}

bool HoldsProject(const std::string& folder) {
  for (const std::string& name : {MenuPictureName(1, false), std::string(kSettingsFileName)}) {
    std::error_code error;
    if (fs::exists(SystemPath(ResolveFileNameIn(folder, name)), error)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> PlayerProjectFolder(SystemInfo& system) {
  if (std::optional<std::string> named = system.FolderArgument()) return named;
  const std::string modulePath = system.ModuleFileName();
  if (!IsInstalledProgramFolder(modulePath)) return DirectoryOf(modulePath);
  const std::string current = CurrentFolder();
  if (HoldsProject(current)) return current;
  return std::nullopt;
}

std::string NoProjectMessage() {
  std::string folder = CurrentFolder();
  if (folder.size() > 1) folder.pop_back();
  return "menurun: no project in " + folder + "; start it as: menurun FOLDER";
}
