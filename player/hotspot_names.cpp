#include "player/hotspot_names.h"

#include "common/project_format.h"
#include "shared/hotspot_action.h"
#include "shared/project_loading.h"

std::string HotspotName(const std::string& action, const std::string& quitText) {
  if (IsGoToMenuAction(action)) {
    const int menu = GoToMenuNumber(action);
    return IsMenuNumber(menu) ? "Menu " + std::to_string(menu) : std::string();
  }
  if (action.empty()) return quitText == kTrueWord ? "Quit" : std::string();
  const std::string file = SplitCommandLine(action).file;
  // Stored names separate folders with backslashes; slashes count too.
  const std::size_t folderEnd = file.find_last_of("\\/");
  return folderEnd == std::string::npos ? file : file.substr(folderEnd + 1);
}
