#include "editor/write_failure_message.h"

#include <filesystem>
#include <system_error>

#include "base/file_path.h"

namespace {

std::string Reason(const std::string& path, const WriteFailure& failure) {
  std::error_code ignored;
  if (std::filesystem::is_directory(SystemPath(path), ignored)) return "There is a folder of that name in its place.";
  switch (failure.problem) {
    case WriteProblem::kUnreadableFile:
      return "The file is there but cannot be read, so it was left as it is.";
    case WriteProblem::kNoPermission:
      return "You have no permission to change the file or its folder.";
    case WriteProblem::kReadOnlyDisk:
      return "The disk or folder is read-only.";
    case WriteProblem::kDiskFull:
      return "The disk is full.";
    case WriteProblem::kNoFolder:
      return "Its folder does not exist.";
    case WriteProblem::kInvalidText:
      return "The text holds a line break or a character the file cannot store there.";
    case WriteProblem::kDiskError:
      return "The disk reported an error.";
    case WriteProblem::kOther:
      break;
  }
  return failure.systemText + ".";
}

}  // namespace

std::string WriteFailureMessage(const std::string& path, const WriteFailure& failure) {
  return "The change could not be saved in the settings file\n" + path + "\n" + Reason(path, failure) +
         "\nNothing was changed.";
}
