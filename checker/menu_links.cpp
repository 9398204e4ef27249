#include "checker/menu_links.h"

#include <vector>

#include "shared/hotspot_action.h"

bool CanBeHit(const Rect& rect) { return rect.left < rect.right && rect.top < rect.bottom; }

std::optional<int> GoToTarget(const std::string& action) {
  if (!IsGoToMenuAction(action)) return std::nullopt;
  return GoToMenuNumber(action);
}

std::map<int, std::set<int>> MenusLedTo(const LoadedProject& project) {
  std::map<int, std::set<int>> sources;
  for (int menu = 1; menu <= project.lastReadMenu(); ++menu) {
    for (int position = 1; position <= kHotspotsPerMenu; ++position) {
      const std::optional<int> target = GoToTarget(project.tables->hotspotActions[HotspotIndex(menu, position)]);
      if (target && IsMenuNumber(*target)) sources[*target].insert(menu);
    }
  }
  return sources;
}

std::set<int> ReachableMenus(const LoadedProject& project) {
  std::set<int> reached{1};
  std::vector<int> waiting{1};
  while (!waiting.empty()) {
    const int menu = waiting.back();
    waiting.pop_back();
    // Menus the player does not read have no hotspots to click.
    if (menu > project.lastReadMenu()) continue;
    for (int position = 1; position <= kHotspotsPerMenu; ++position) {
      const int index = HotspotIndex(menu, position);
      if (!CanBeHit(project.tables->hotspotRects[index])) continue;
      const std::optional<int> target = GoToTarget(project.tables->hotspotActions[index]);
      if (target && IsMenuNumber(*target) && reached.insert(*target).second) waiting.push_back(*target);
    }
  }
  return reached;
}
