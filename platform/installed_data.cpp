#include "platform/installed_data.h"

#include "base/file_names.h"

#ifndef MENURUN_DATA_FROM_PROGRAM
#error "MENURUN_DATA_FROM_PROGRAM names the installed data folder relative to the programs' folder"
#endif

std::string InstalledDataFolder(const std::string& modulePath) {
  return DirectoryOf(modulePath) + MENURUN_DATA_FROM_PROGRAM "/";
}
