#include "shared/installed_program.h"

#include <filesystem>
#include <system_error>

#include "base/file_names.h"
#include "base/file_path.h"
#include "base/folder_access.h"
#include "platform/installed_data.h"

namespace {

bool Exists(const std::string& folder, const std::string& name) {
  std::error_code error;
  return std::filesystem::exists(SystemPath(ResolveFileNameIn(folder, name)), error);
}

}  // namespace

bool IsInstalledProgramFolder(const std::string& modulePath) {
  const std::string folder = DirectoryOf(modulePath);
  for (const char* picture : {"spotedit.bmp", "menu1.bmp", "menu1h.bmp"}) {
    if (Exists(folder, picture)) return false;
  }
  return !CanCreateFilesIn(folder) || Exists(InstalledDataFolder(modulePath), "spotedit.bmp");
}
