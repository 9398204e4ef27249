#include <filesystem>
#include <system_error>

#include "base/file_names.h"
#include "base/file_path.h"
#include "checker/check_text.h"
#include "checker/checks.h"
#include "common/project_format.h"

namespace {

// What the editor's dialogs show for a missing value, and store when the
// author accepts them unchanged.
const char kPlaceholderStart[] = "Change this to ";

bool IsPlaceholder(const std::string& value) { return value.starts_with(kPlaceholderStart); }

// The player plays a sound or clip only from a file it finds under the
// name, resolved from its current folder.
bool FileFound(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_regular_file(SystemPath(ResolveStoredName(name)), error);
}

void CheckSound(const LoadedProject& project, const std::string& section, const std::string& label,
                const std::string& name, const std::string& folderShown, CheckReport& report) {
  if (name.empty()) return;
  const std::optional<std::size_t> line = project.stored.LineOfKey(section, kValueKey);
  if (IsPlaceholder(name)) {
    report.Warning({.line = line}, "the " + label + " is the editor's placeholder " + Quoted(name));
  } else if (!FileFound(name)) {
    report.Error({.file = name, .line = line},
                 "the " + label + " " + Quoted(name) + " cannot be found " + LookedUpFrom(folderShown));
  }
}

}  // namespace

void CheckSoundsAndClips(const LoadedProject& project, const std::string& folderShown, CheckReport& report) {
  const PlayerProject& tables = *project.tables;
  if (IsPlaceholder(tables.windowTitle))
    report.Warning({.line = project.stored.LineOfKey(kGeneralSection, kTitleKey)},
                   "the title is the editor's placeholder " + Quoted(tables.windowTitle));
  CheckSound(project, kPassOverSoundSection, "pass-over sound", tables.passOverSound, folderShown, report);
  CheckSound(project, kSelectSoundSection, "select sound", tables.selectSound, folderShown, report);
  CheckSound(project, kMenuChangeSoundSection, "menu-change sound", tables.menuChangeSound, folderShown, report);
  for (int menu = 1; menu <= project.lastReadMenu(); ++menu) {
    const std::string& clip = tables.videoFiles[menu - 1];
    if (!clip.empty() && !FileFound(clip))
      report.Error({.menu = menu,
                    .file = clip,
                    .line = project.stored.LineOfKey(MenuSection(kAviFileNameSection, menu), kValueKey)},
                   "the clip " + Quoted(clip) + " cannot be found " + LookedUpFrom(folderShown));
  }
}
