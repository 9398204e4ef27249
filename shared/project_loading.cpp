#include "shared/project_loading.h"

#include <algorithm>
#include <limits>

namespace {

void ReadMenuSections(const ProfileDocument& file, int menu, PlayerProject& project) {
  const ProfileDocument::SectionKeys rectangles = file.Keys(MenuSection(kRectanglesSection, menu));
  const ProfileDocument::SectionKeys executables = file.Keys(MenuSection(kExecutableSection, menu));
  const ProfileDocument::SectionKeys quits = file.Keys(MenuSection(kQuitAfterExecuteSection, menu));
  for (int position = 1; position <= kHotspotsPerMenu; ++position) {
    std::string& text = project.hotspotRectTexts[position - 1];
    text = SettingValue(rectangles, PositionKey(position));
    project.hotspotRects[HotspotIndex(menu, position)] = text.empty() ? Rect{} : ParseHotspotRect(text);
  }
  for (int position = 1; position <= kHotspotsPerMenu; ++position)
    project.hotspotActions[HotspotIndex(menu, position)] =
        SettingValue(executables, PositionKey(position));
  for (int position = 1; position <= kHotspotsPerMenu; ++position)
    project.quitAfterExecute[HotspotIndex(menu, position)] =
        SettingValue(quits, PositionKey(position));
  project.videoFiles[menu - 1] = SettingValue(file, MenuSection(kAviFileNameSection, menu), kValueKey);
}

}  // namespace

int ParseVideoAlignment(const std::string& text) { return ValueOfWord(kVideoAlignmentWords, text).value_or(AlignCenter); }

int ParseVideoStopStyle(const std::string& text) { return ValueOfWord(kVideoStopStyleWords, text).value_or(PauseVideo); }

WindowPlacement ParseWindowPlacement(const std::string& text) {
  return ValueOfWord(kWindowPlacementWords, text).value_or(WindowPlacement::TopLeft);
}

bool ParseKeysEndPlayer(const std::string& text) { return ValueOfWord(kFlagWords, text).value_or(true); }

std::optional<std::uint64_t> IdleReturnNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = std::min<std::uint64_t>(number * 10 + static_cast<std::uint64_t>(c - '0'),
                                     std::numeric_limits<std::uint32_t>::max());
  }
  return number;
}

int ParseIdleReturn(const std::string& text) {
  const std::optional<std::uint64_t> number = IdleReturnNumber(text);
  if (!number) return 0;
  return static_cast<int>(std::min<std::uint64_t>(*number, kIdleReturnLongestSeconds));
}

void ReadProjectSettings(ProjectSettings& settings, int highlightCount, PlayerProject& project) {
  const ProfileDocument& file = settings.ParsedFile();
  const int lastMenu = std::clamp(highlightCount, 0, kMenuCount - 1) + 1;
  for (int menu = 1; menu <= lastMenu; ++menu) ReadMenuSections(file, menu, project);

  project.passOverSound = SettingValue(file, kPassOverSoundSection, kValueKey);
  project.selectSound = SettingValue(file, kSelectSoundSection, kValueKey);
  project.menuChangeSound = SettingValue(file, kMenuChangeSoundSection, kValueKey);
  const std::string playBarText = SettingValue(file, kAviPlayBarOnSection, kValueKey);
  project.videoAlignment = ParseVideoAlignment(SettingValue(file, kAviAlignmentSection, kValueKey));
  project.videoStopStyle = ParseVideoStopStyle(SettingValue(file, kAviSelectStyleSection, kValueKey));
  if (playBarText == kTrueWord) project.videoPlayBar = true;
  project.windowTitle = SettingValue(file, kGeneralSection, kTitleKey);
  project.debugLogging = SettingValue(file, kDebugSection, kLoggingKey) == kTrueWord;
  project.windowPlacement = ParseWindowPlacement(SettingValue(file, kWindowPlacementSection, kValueKey));
  project.keysEndPlayer = ParseKeysEndPlayer(SettingValue(file, kKeysEndPlayerSection, kValueKey));
  project.idleReturnSeconds = ParseIdleReturn(SettingValue(file, kIdleReturnSection, kValueKey));
}
