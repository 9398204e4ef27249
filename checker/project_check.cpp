#include "checker/project_check.h"

#include <filesystem>
#include <system_error>

#include "base/file_path.h"
#include "checker/checks.h"
#include "checker/loaded_project.h"
#include "common/current_folder.h"

namespace fs = std::filesystem;

namespace {

// Why the folder cannot be read as a project, or nothing when it can.
std::optional<std::string> FolderProblem(const fs::path& folder) {
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  if (status.type() == fs::file_type::not_found) return "there is no such folder";
  if (error) return error.message();
  if (!fs::is_directory(status)) return "it is not a folder";
  fs::directory_iterator listing(folder, error);
  if (error) return error.message();
  return std::nullopt;
}

}  // namespace

CheckResult CheckProject(const std::string& folder) {
  CheckResult result;
  const fs::path path = SystemPath(folder.empty() ? std::string(".") : folder);
  if ((result.folderProblem = FolderProblem(path))) return result;
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error).lexically_normal();
  const CurrentFolder current(absolute);
  if (error || !current.entered()) {
    result.folderProblem = "it cannot be entered";
    return result;
  }
  std::string programDir = NameOfPath(absolute);
  const char separator = static_cast<char>(fs::path::preferred_separator);
  if (!programDir.ends_with(separator)) programDir += separator;

  const std::unique_ptr<LoadedProject> project = LoadProject(programDir);
  const std::string folderShown = NameOfPath(path);
  CheckReport& report = result.report;
  report.SetSettingsFile(NameOfPath(SystemPath(project->settings.path()).filename()));
  CheckStoredSections(*project, report);
  CheckPictures(*project, report);
  CheckHotspotRects(*project, report);
  CheckActions(*project, folderShown, report);
  CheckSoundsAndClips(*project, folderShown, report);
  CheckKioskSettings(*project, report);
  report.SortByPlace();
  return result;
}
