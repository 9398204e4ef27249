#include "player/project_loading.h"

#include <algorithm>

namespace {

void ReadMenuSections(ProjectSettings& settings, int menu, PlayerProject& project) {
  const std::string number = std::to_string(menu);
  for (int position = 1; position <= kHotspotsPerMenu; ++position) {
    std::string& text = project.hotspotRectTexts[position - 1];
    text = settings.ReadSetting("Rectangles" + number, std::to_string(position));
    project.hotspotRects[HotspotIndex(menu, position)] = text.empty() ? Rect{} : ParseHotspotRect(text);
  }
  for (int position = 1; position <= kHotspotsPerMenu; ++position)
    project.hotspotActions[HotspotIndex(menu, position)] =
        settings.ReadSetting("Executable" + number, std::to_string(position));
  for (int position = 1; position <= kHotspotsPerMenu; ++position)
    project.quitAfterExecute[HotspotIndex(menu, position)] =
        settings.ReadSetting("QuitAfterExecute" + number, std::to_string(position));
  project.videoFiles[menu - 1] = settings.ReadSetting("AviFileName" + number, "1");
}

}  // namespace

int ParseVideoAlignment(const std::string& text) {
  if (text == "Top") return AlignTop;
  if (text == "Left") return AlignLeft;
  if (text == "Center") return AlignCenter;
  if (text == "Right") return AlignRight;
  if (text == "Bottom") return AlignBottom;
  return AlignCenter;
}

int ParseVideoStopStyle(const std::string& text) {
  if (text == "Stop") return StopVideo;
  if (text == "Pause") return PauseVideo;
  if (text == "Continue") return ContinueVideo;
  return PauseVideo;
}

WindowPlacement ParseWindowPlacement(const std::string& text) {
  for (std::size_t word = 0; word < kWindowPlacementWords.size(); ++word)
    if (text == kWindowPlacementWords[word]) return static_cast<WindowPlacement>(word);
  return WindowPlacement::TopLeft;
}

bool ParseKeysEndPlayer(const std::string& text) { return text != "FALSE"; }

void ReadProjectSettings(ProjectSettings& settings, int highlightCount, PlayerProject& project) {
  const int lastMenu = std::clamp(highlightCount, 0, kMenuCount - 1) + 1;
  for (int menu = 1; menu <= lastMenu; ++menu) ReadMenuSections(settings, menu, project);

  project.passOverSound = settings.ReadSetting("PassOverSound", "1");
  project.selectSound = settings.ReadSetting("SelectSound", "1");
  project.menuChangeSound = settings.ReadSetting("MenuChangeSound", "1");
  const std::string playBarText = settings.ReadSetting("AviPlayBarOn", "1");
  project.videoAlignment = ParseVideoAlignment(settings.ReadSetting("AviAlignment", "1"));
  project.videoStopStyle = ParseVideoStopStyle(settings.ReadSetting("AviSelectStyle", "1"));
  if (playBarText == "TRUE") project.videoPlayBar = true;
  project.windowTitle = settings.ReadSetting("General", "Title");
  project.debugLogging = settings.ReadSetting("Debug", "Logging") == "TRUE";
  project.windowPlacement = ParseWindowPlacement(settings.ReadSetting("WindowPlacement", "1"));
  project.keysEndPlayer = ParseKeysEndPlayer(settings.ReadSetting("KeysEndPlayer", "1"));
}
