#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <optional>
#include <vector>

#include "base/file_names.h"
#include "base/file_path.h"
#include "checker/check_text.h"
#include "checker/checks.h"
#include "checker/menu_links.h"
#include "common/project_format.h"
#include "platform/program_file.h"
#include "platform/program_launch.h"
#include "shared/hotspot_action.h"

namespace {

void CheckGoToMenu(const LoadedProject& project, const std::string& action, const std::string& quit,
                   FindingPlace place, const FindingPlace& quitPlace, CheckReport& report) {
  const int target = GoToMenuNumber(action);
  const std::string number = std::to_string(target);
  if (!IsMenuNumber(target)) {
    report.Error(place, "the action " + Quoted(action) + " names menu " + number +
                            ", outside 1 to " + std::to_string(kMenuCount) + ": the click does nothing");
  } else if (std::strtol(action.c_str() + 5, nullptr, 10) != target) {
    report.Error(place, "the player reads the action " + Quoted(action) + " as going to menu " + number +
                            ": it takes only the last two characters for the number");
  } else if (target > project.lastReadMenu()) {
    place.file = PictureName(project.lastReadMenu(), true);
    report.Error(place, "the action " + Quoted(action) + " leads to menu " + number +
                            ", whose hotspots the player never reads: " + UnreadMenusReason(project));
  }
  if (quit == kTrueWord)
    report.Warning(quitPlace,
                   "quit after execute is " + Quoted(kTrueWord) + " on a go-to-menu action: the player ignores it");
}

// Copies from media that drop execute bits still run, but not as the
// author may expect, and Windows programs do not run at all on Linux.
void CheckRunnable(const std::string& file, const std::optional<LaunchTarget>& target, FindingPlace place,
                   CheckReport& report) {
  place.file = file;
  if (IsForeignProgramName(file)) {
    report.Warning(place, "it runs " + Quoted(file) + ", a Windows program, which no Linux machine runs as such" +
                              (target ? ": the player opens it as a document" : ""));
    return;
  }
  if (!target || target->kind != LaunchKind::Program) return;
  switch (ClassifyProgramFile(target->path)) {
    case ProgramFile::ElfWithoutExecuteBit:
      report.Warning(place, "it runs " + Quoted(file) +
                                ", which has no execute bit: the player starts it through the program loader its "
                                "header names");
      break;
    case ProgramFile::ScriptWithoutExecuteBit:
      report.Warning(place, "it runs " + Quoted(file) +
                                ", which has no execute bit: the player starts it through the interpreter named on "
                                "its first line");
      break;
    default:
      break;
  }
}

// The longest part of the action up to a later blank that names a file:
// what the author meant, cut short by the split at the first blank.
std::optional<std::string> NameWithBlanks(const std::string& action) {
  std::optional<std::string> found;
  for (std::size_t blank = action.find(' '); blank != std::string::npos; blank = action.find(' ', blank + 1)) {
    const std::string longer = action.substr(0, action.find(' ', blank + 1));
    std::error_code error;
    if (std::filesystem::exists(SystemPath(ResolveStoredName(longer)), error)) found = longer;
  }
  return found;
}

// Why a file to run is missing, where the split at the first blank may be
// the cause.
std::string SplitExplained(const std::string& action, const CommandLine& commandLine) {
  if (!commandLine.parameters) return "";
  std::string text = ": the player takes the action apart at its first blank, into the file " +
                     Quoted(commandLine.file) + " and the parameters " + Quoted(*commandLine.parameters);
  if (const std::optional<std::string> meant = NameWithBlanks(action))
    text += "; " + Quoted(*meant) + " is there, but a name with blanks cannot be run: rename it without them";
  return text;
}

void CheckRun(const std::string& action, const std::string& quit, const std::string& folderShown,
              const FindingPlace& place, const FindingPlace& quitPlace, CheckReport& report) {
  if (!action.empty()) {
    const CommandLine commandLine = SplitCommandLine(action);
    const std::string& file = commandLine.file;
    const std::optional<LaunchTarget> target = ResolveLaunchTarget(file);
    if (IsAbsoluteName(file)) {
      FindingPlace absolute = place;
      absolute.file = file;
      report.Warning(absolute, "it runs " + Quoted(file) + ", " + kAbsolutePathTrouble);
    }
    if (!target) {
      FindingPlace missing = place;
      missing.file = file;
      // A name without a folder is also looked for on PATH.
      const bool bare = NormalizeSeparators(file).find('/') == std::string::npos;
      report.Error(missing, "it runs " + Quoted(file) + ", which cannot be found " + LookedUpFrom(folderShown) +
                                (bare ? " nor on PATH" : "") + SplitExplained(action, commandLine));
    }
    CheckRunnable(file, target, place, report);
  }
  if (!quit.empty() && quit != kTrueWord && quit != kFalseWord)
    report.Warning(quitPlace,
                   "quit after execute is " + Quoted(quit) + ", which the player does not take for " + Quoted(kTrueWord));
}

void CheckReachable(const LoadedProject& project, CheckReport& report) {
  const std::map<int, std::set<int>> ledTo = MenusLedTo(project);
  const std::set<int> reachable = ReachableMenus(project);
  for (int menu = 2; menu <= kMenuCount; ++menu) {
    if (reachable.contains(menu)) continue;
    if (!project.normalPicture(menu) && !project.highlightPicture(menu)) continue;
    const auto sources = ledTo.find(menu);
    if (sources == ledTo.end()) {
      report.Warning({.menu = menu}, "no hotspot leads to this menu");
    } else {
      const std::vector<int> from(sources->second.begin(), sources->second.end());
      report.Warning({.menu = menu}, "no click from menu 1 leads here: the hotspots of " + MenuList(from) +
                                         " that lead to it cannot be hit or are never reached");
    }
  }
}

}  // namespace

std::string UnreadMenusReason(const LoadedProject& project) {
  return "the player reads the settings of " + MenuRange(1, project.lastReadMenu()) +
         " only, as it could not load " + PictureName(project.lastReadMenu(), true);
}

std::string LookedUpFrom(const std::string& folderShown) {
  return "with " + Quoted(folderShown) + " as the current folder";
}

void CheckActions(const LoadedProject& project, const std::string& folderShown, CheckReport& report) {
  for (int menu = 1; menu <= project.lastReadMenu(); ++menu) {
    for (int position = 1; position <= kHotspotsPerMenu; ++position) {
      const int index = HotspotIndex(menu, position);
      const std::string& action = project.tables->hotspotActions[index];
      const std::string& quit = project.tables->quitAfterExecute[index];
      const std::string key = PositionKey(position);
      const FindingPlace place{.menu = menu,
                               .hotspot = position,
                               .line = project.stored.LineOfKey(MenuSection(kExecutableSection, menu), key)};
      const FindingPlace quitPlace{.menu = menu,
                                   .hotspot = position,
                                   .line = project.stored.LineOfKey(MenuSection(kQuitAfterExecuteSection, menu), key)};
      if (IsGoToMenuAction(action))
        CheckGoToMenu(project, action, quit, place, quitPlace, report);
      else
        CheckRun(action, quit, folderShown, place, quitPlace, report);
    }
  }
  CheckReachable(project, report);
}
