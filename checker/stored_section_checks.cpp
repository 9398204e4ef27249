#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "base/ascii_names.h"
#include "base/file_path.h"
#include "checker/check_text.h"
#include "checker/checks.h"
#include "common/project_format.h"

namespace {

constexpr std::array<std::string_view, 3> kHotspotSections{kRectanglesSection, kExecutableSection,
                                                          kQuitAfterExecuteSection};
constexpr std::string_view kClipSection = kAviFileNameSection;

// A number written the way the player writes the names it asks for:
// decimal digits without a sign or leading zeros.
std::optional<int> PlainNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text != std::to_string(value)) return std::nullopt;
  return value;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The rest of the name after the prefix (letter case ignored), if it
// starts with it.
std::optional<std::string_view> AfterPrefix(std::string_view name, std::string_view prefix) {
  if (!StartsWithIgnoringCase(name, prefix)) return std::nullopt;
  return name.substr(prefix.size());
}

// What the file stores for one menu number: the keys of its three hotspot
// sections, each with the section it was first seen in, and whether it
// stores a clip.
struct StoredMenu {
  std::map<std::string, std::string> hotspotKeys;
  bool clip = false;
  std::optional<std::size_t> clipLine;   // of the clip's entry
  std::optional<std::size_t> firstLine;  // of the first of the menu's section headers

  void SeeSection(std::optional<std::size_t> line) {
    if (line && (!firstLine || *line < *firstLine)) firstLine = line;
  }
};

// The other files of the folder whose names differ from the settings
// file's in letter case only, in name order: the player reads one of them.
std::vector<std::string> OtherCaseTwins(const std::string& folder, const std::string& readName) {
  std::vector<std::string> twins;
  std::error_code error;
  for (std::filesystem::directory_iterator it(SystemPath(folder), error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = NameOfPath(it->path().filename());
    if (name != readName && EqualIgnoringCase(name, readName)) twins.push_back(name);
  }
  std::sort(twins.begin(), twins.end());
  return twins;
}

void CheckSettingsFile(const LoadedProject& project, CheckReport& report) {
  const std::string readName = NameOfPath(SystemPath(project.settings.path()).filename());
  switch (project.settingsState) {
    case SettingsFileState::Unreadable:
      report.Error({.file = readName}, "the settings file cannot be read, so the player reads no settings");
      return;
    case SettingsFileState::TooLarge:
      report.Error({.file = readName}, "the settings file is larger than " +
                                           std::to_string(kMaxSettingsFileSize / (1024 * 1024)) +
                                           " MB, so the player reads no settings");
      return;
    case SettingsFileState::NotRegular:
      report.Warning({.file = readName}, "the settings file is not a regular file, so the player reads it as "
                                         "missing: it shows menu 1 without hotspots");
      return;
    case SettingsFileState::Missing:
      report.Warning({.file = readName}, "there is no settings file: the player shows menu 1 without hotspots");
      return;
    case SettingsFileState::Present:
      break;
  }
  for (const std::string& twin : OtherCaseTwins(project.programDir, readName))
    report.Warning({.file = twin}, "the settings file " + Quoted(twin) + " is never read: the player reads " +
                                       Quoted(readName) + ", which differs from it in letter case only");
}

void CheckMenuAbove40(int menu, const StoredMenu& stored, const ProfileDocument& file, CheckReport& report) {
  const std::string count = std::to_string(kMenuCount);
  const std::string above = "above " + count + ": the player knows menus 1 to " + count + " only";
  for (const auto& [key, section] : stored.hotspotKeys) {
    const std::optional<int> position = PlainNumber(key);
    const std::optional<std::size_t> line = file.LineOfKey(section, key);
    if (position && *position >= 1)
      report.Error({.menu = menu, .hotspot = *position, .line = line},
                   "it is stored for menu " + std::to_string(menu) + ", " + above);
    else
      report.Error({.menu = menu, .line = line}, "the key " + Quoted(key) + " in [" + section +
                                                     "] is stored for menu " + std::to_string(menu) + ", " + above);
  }
  if (stored.clip)
    report.Error({.menu = menu, .line = stored.clipLine},
                 "a clip is stored for menu " + std::to_string(menu) + ", " + above);
}

void CheckReadMenuKeys(int menu, const StoredMenu& stored, const ProfileDocument& file, CheckReport& report) {
  const std::string count = std::to_string(kHotspotsPerMenu);
  for (const auto& [key, section] : stored.hotspotKeys) {
    const std::optional<int> position = PlainNumber(key);
    if (position && *position >= 1 && *position <= kHotspotsPerMenu) continue;
    const std::optional<std::size_t> line = file.LineOfKey(section, key);
    if (position && *position > kHotspotsPerMenu)
      report.Error({.menu = menu, .hotspot = *position, .line = line},
                   "it is stored under position " + key + ", above " + count + ": the player reads positions 1 to " +
                       count + " only");
    else
      report.Error({.menu = menu, .line = line},
                   "the key " + Quoted(key) + " in [" + section +
                       "] is never read: the player asks for positions 1 to " + count + " by their plain numbers");
  }
}

}  // namespace

void CheckStoredSections(const LoadedProject& project, CheckReport& report) {
  CheckSettingsFile(project, report);
  std::map<int, StoredMenu> menus;
  for (const std::string_view sectionView : project.stored.SectionNames()) {
    const std::string section(sectionView);
    std::optional<std::string_view> number = AfterPrefix(section, kClipSection);
    const bool clip = number.has_value();
    for (const std::string_view prefix : kHotspotSections)
      if (!number) number = AfterPrefix(section, prefix);
    if (!number || !AllDigits(*number)) continue;
    const std::optional<int> menu = PlainNumber(*number);
    if (!menu || *menu < 1) {
      report.Error({.line = project.stored.LineOfSection(section)},
                   "the section [" + section + "] is never read: the player asks for menus 1 to " +
                       std::to_string(kMenuCount) + " by their plain numbers");
      continue;
    }
    StoredMenu& stored = menus[*menu];
    if (clip) {
      // The editor stores the clips of menus 1 to 10 even when empty.
      const std::optional<std::string_view> name = project.stored.Find(section, kValueKey);
      if (name && !name->empty() && !stored.clip) {
        stored.clip = true;
        stored.clipLine = project.stored.LineOfKey(section, kValueKey);
        stored.SeeSection(project.stored.LineOfSection(section));
      }
      continue;
    }
    stored.SeeSection(project.stored.LineOfSection(section));
    for (const std::string_view key : project.stored.KeyNames(section)) stored.hotspotKeys.emplace(key, section);
  }
  for (const auto& [menu, stored] : menus) {
    if (stored.hotspotKeys.empty() && !stored.clip) continue;
    if (menu > kMenuCount) {
      CheckMenuAbove40(menu, stored, project.stored, report);
    } else if (menu > project.lastReadMenu()) {
      const std::string what = stored.hotspotKeys.empty() ? "its clip is" : "its hotspots are";
      report.Error({.menu = menu, .file = PictureName(project.lastReadMenu(), true), .line = stored.firstLine},
                   what + " stored but never read: " + UnreadMenusReason(project));
    } else {
      CheckReadMenuKeys(menu, stored, project.stored, report);
    }
  }
}
