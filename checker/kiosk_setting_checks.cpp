#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "checker/check_text.h"
#include "checker/checks.h"
#include "common/project_format.h"

namespace {

// The table's words as a list: "TopLeft", "Center" or "FullScreen".
template <typename Value, std::size_t kCount>
std::string WordList(const SettingWords<Value, kCount>& words) {
  std::string list;
  for (std::size_t index = 0; index < kCount; ++index) {
    if (index > 0) list += index + 1 == kCount ? " or " : ", ";
    list += Quoted(words[index].word);
  }
  return list;
}

template <typename Value, std::size_t kCount>
void CheckWord(const LoadedProject& project, const std::string& section, const std::string& label,
               const SettingWords<Value, kCount>& words, const std::string& fallback, CheckReport& report) {
  const std::optional<std::string_view> stored = project.stored.Find(section, kValueKey);
  if (!stored || stored->empty() || ValueOfWord(words, *stored)) return;
  report.Warning({.line = project.stored.LineOfKey(section, kValueKey)},
                 "the " + label + " " + Quoted(std::string(*stored)) + " in [" + section +
                         "] is none of the player's words " + WordList(words) +
                         " (letter case counts), so the player " + fallback);
}

// Read the player's way: digits only, 0 for never, at most a day.
void CheckIdleReturn(const LoadedProject& project, CheckReport& report) {
  const std::optional<std::string_view> stored = project.stored.Find(kIdleReturnSection, kValueKey);
  if (!stored || stored->empty()) return;
  const std::string text(*stored);
  const FindingPlace place{.line = project.stored.LineOfKey(kIdleReturnSection, kValueKey)};
  const std::string setting = "the idle return " + Quoted(text) + " in [" + kIdleReturnSection + "]";
  const std::optional<std::uint64_t> seconds = IdleReturnNumber(text);
  if (!seconds) {
    report.Warning(place, setting +
                              " is not a whole number of seconds (digits only), so the player never goes back to "
                              "menu 1 by itself");
  } else if (*seconds > static_cast<std::uint64_t>(kIdleReturnLongestSeconds)) {
    const std::string longest = std::to_string(kIdleReturnLongestSeconds);
    report.Warning(place, setting + " is more than the player waits: it goes back to menu 1 after " + longest +
                              " seconds without input");
  }
}

}  // namespace

void CheckKioskSettings(const LoadedProject& project, CheckReport& report) {
  CheckWord(project, kWindowPlacementSection, "window placement", kWindowPlacementWords, "places the window at the top left",
            report);
  CheckWord(project, kKeysEndPlayerSection, "keys setting", kFlagWords, "ends on Enter and Esc", report);
  CheckIdleReturn(project, report);
}
