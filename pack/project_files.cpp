#include "pack/project_files.h"

#include <algorithm>
#include <system_error>

#include "base/ascii_names.h"
#include "checker/terminal_text.h"
#include "common/project_format.h"

namespace fs = std::filesystem;

namespace {

std::string Shown(const std::string& path) { return "\"" + TerminalText(path) + "\""; }

bool IsLeftOut(const std::string& name, const std::vector<std::string>& leftOut) {
  if (EqualIgnoringCase(name, kPackProgram) || EqualIgnoringCase(name, kDebugLogFileName)) return true;
  return std::any_of(leftOut.begin(), leftOut.end(), [&](const std::string& ours) { return EqualIgnoringCase(name, ours); });
}

}  // namespace

Expected<ProjectFiles, std::string> ListProjectFiles(const fs::path& project, const std::vector<std::string>& leftOut) {
  ProjectFiles files;
  std::error_code error;
  fs::recursive_directory_iterator walk(project, error);
  if (error) return Unexpected<std::string>{"the project folder cannot be read: " + error.message()};
  for (; walk != fs::recursive_directory_iterator(); walk.increment(error)) {
    if (error) break;
    const fs::directory_entry& entry = *walk;
    const std::string target = entry.path().lexically_relative(project).generic_string();
    if (walk.depth() == 0 && IsLeftOut(entry.path().filename().string(), leftOut)) {
      if (entry.is_directory(error) && !entry.is_symlink(error)) walk.disable_recursion_pending();
      continue;
    }
    const fs::file_status own = entry.symlink_status(error);
    const fs::file_status led = entry.status(error);
    if (fs::is_directory(own)) continue;  // made as its files need it
    if (fs::is_symlink(own) && fs::is_directory(led)) {
      files.warnings.push_back(Shown(target) + " is a link to a folder, which a FAT stick cannot hold: left out");
      continue;
    }
    if (!fs::is_regular_file(led)) {
      files.warnings.push_back(Shown(target) + (fs::is_symlink(own) ? " is a link that leads nowhere: left out"
                                                                      : " is no file or folder: left out"));
      continue;
    }
    const std::uintmax_t size = fs::file_size(entry.path(), error);
    if (error) return Unexpected<std::string>{Shown(target) + " cannot be read: " + error.message()};
    files.plan.AddCopy(target, entry.path(), size, led.permissions());
  }
  if (error) return Unexpected<std::string>{"the project folder cannot be read: " + error.message()};
  return files;
}
