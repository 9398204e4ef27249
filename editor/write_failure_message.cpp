#include "editor/write_failure_message.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/project_settings.h"

namespace {

std::string Reason(const std::string& path, int error) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return "There is a folder of that name in its place.";
  switch (error) {
    case ProjectSettings::kUnreadableFile:
      return "The file is there but cannot be read, so it was left as it is.";
    case EACCES:
    case EPERM:
      return "You have no permission to change the file or its folder.";
    case EROFS:
      return "The disk or folder is read-only.";
    case ENOSPC:
    case EDQUOT:
      return "The disk is full.";
    case ENOENT:
    case ENOTDIR:
      return "Its folder does not exist.";
    case EINVAL:
      return "The text holds a line break or a character the file cannot store there.";
    case EIO:
      return "The disk reported an error.";
    default:
      return std::string(std::strerror(error)) + ".";
  }
}

}  // namespace

std::string WriteFailureMessage(const std::string& path, int error) {
  return "The change could not be saved in the settings file\n" + path + "\n" + Reason(path, error) +
         "\nNothing was changed.";
}
