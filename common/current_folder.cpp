#include "common/current_folder.h"

#include <system_error>

CurrentFolder::CurrentFolder(const std::filesystem::path& folder) {
  std::error_code error;
  previous_ = std::filesystem::current_path(error);
  if (error) return;
  std::filesystem::current_path(folder, error);
  entered_ = !error;
}

CurrentFolder::~CurrentFolder() {
  if (!entered_) return;
  std::error_code error;
  std::filesystem::current_path(previous_, error);
}
