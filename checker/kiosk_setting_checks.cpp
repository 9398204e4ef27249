#include <algorithm>
#include <span>
#include <string_view>

#include "checker/check_text.h"
#include "checker/checks.h"
#include "common/project_format.h"

namespace {

// "TopLeft", "Center" or "FullScreen"
std::string WordList(std::span<const std::string_view> words) {
  std::string list;
  for (std::size_t index = 0; index < words.size(); ++index) {
    if (index > 0) list += index + 1 == words.size() ? " or " : ", ";
    list += Quoted(std::string(words[index]));
  }
  return list;
}

void CheckWord(const LoadedProject& project, const std::string& section, const std::string& label,
               std::span<const std::string_view> words, const std::string& fallback, CheckReport& report) {
  const std::optional<std::string_view> stored = project.stored.Find(section, kValueKey);
  if (!stored || stored->empty()) return;
  if (std::find(words.begin(), words.end(), *stored) != words.end()) return;
  report.Warning({.line = project.stored.LineOfKey(section, kValueKey)},
                 "the " + label + " " + Quoted(std::string(*stored)) + " in [" + section +
                         "] is none of the player's words " + WordList(words) +
                         " (letter case counts), so the player " + fallback);
}

}  // namespace

void CheckKioskSettings(const LoadedProject& project, CheckReport& report) {
  CheckWord(project, kWindowPlacementSection, "window placement", kWindowPlacementWords, "places the window at the top left",
            report);
  CheckWord(project, kKeysEndPlayerSection, "keys setting", kKeysEndPlayerWords, "ends on Enter and Esc", report);
}
