#include "editor/stored_hotspots.h"

#include <algorithm>
#include <string_view>

#include "common/project_format.h"

namespace {

// Nine digits at most, so that the number always fits an int.
constexpr std::size_t kLongestNumber = 9;

int HotspotNumberOf(std::string_view key) {
  if (key.empty() || key.size() > kLongestNumber || key[0] == '0') return 0;
  int number = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace

std::string RectanglesSection(int menu) { return MenuSection(kRectanglesSection, menu); }
std::string ExecutableSection(int menu) { return MenuSection(kExecutableSection, menu); }
std::string QuitSection(int menu) { return MenuSection(kQuitAfterExecuteSection, menu); }

std::vector<StoredHotspot> ReadStoredHotspots(ProjectSettings& settings, int menu) {
  const ProfileDocument& file = settings.ParsedFile();
  const ProfileDocument::SectionKeys rectangles = file.Keys(RectanglesSection(menu));
  const ProfileDocument::SectionKeys executables = file.Keys(ExecutableSection(menu));
  const ProfileDocument::SectionKeys quits = file.Keys(QuitSection(menu));
  std::vector<StoredHotspot> hotspots;
  for (const std::string_view key : file.KeyNames(RectanglesSection(menu))) {
    const int number = HotspotNumberOf(key);
    if (number == 0) continue;
    StoredHotspot hotspot;
    hotspot.number = number;
    hotspot.rect = ParseHotspotRect(SettingValue(rectangles, key));
    hotspot.action = SettingValue(executables, key);
    hotspot.quit = SettingValue(quits, key);
    hotspots.push_back(std::move(hotspot));
  }
  return hotspots;
}

int HighestStoredNumber(const std::vector<StoredHotspot>& hotspots) {
  int highest = 0;
  for (const StoredHotspot& hotspot : hotspots) highest = std::max(highest, hotspot.number);
  return highest;
}

Rect SortedCorners(const Rect& rect) {
  return Rect{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
              std::max(rect.top, rect.bottom)};
}

std::string RectangleText(const Rect& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom);
}

std::string HotspotLabel(const StoredHotspot& hotspot) {
  const std::string number = std::to_string(hotspot.number);
  const std::string& action = hotspot.action;
  const std::string_view prefix = kGoToMenuPrefix;
  if (action.rfind(prefix, 0) == 0) return number + " menu " + action.substr(prefix.size());
  const std::string file = action.substr(0, action.find(' '));
  const std::size_t folderEnd = file.find_last_of("\\/");
  const std::string name = folderEnd == std::string::npos ? file : file.substr(folderEnd + 1);
  return name.empty() ? number : number + " " + name;
}
