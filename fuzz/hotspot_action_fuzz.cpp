// The player's reading of action texts on arbitrary bytes, alone and as a
// click on a hotspot carrying that text: the command line splits into file
// and parameters that make up the text again, a go-to-menu number comes
// from at most two characters, and a click changes to a menu only when the
// number names one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/project_format.h"
#include "common/project_settings.h"
#include "player/player_dialog.h"
#include "shared/hotspot_action.h"
#include "tests/support/recording_platform.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckParsing(const std::string& action) {
  const CommandLine commandLine = SplitCommandLine(action);
  Require(commandLine.file.find(' ') == std::string::npos);
  if (commandLine.parameters)
    Require(commandLine.file + ' ' + *commandLine.parameters == action);
  else
    Require(commandLine.file == action);

  const int number = GoToMenuNumber(action);
  Require(number >= -9 && number <= 99);
}

// Clicks hotspot 1 of menu 1, lets the video tick come, moves the pointer
// across and clicks again on whatever menu is on show then.
void CheckClick(const std::string& action) {
  RecordingPlatform recording;
  ProjectSettings settings;
  PlayerDialog player(recording.platform(), settings);
  player.screenDC = &player.host().GetDC();
  player.images.setScreenDC(player.screenDC);
  const int index = HotspotIndex(1, 1);
  player.project.hotspotRects[index] = Rect{0, 0, 10, 10};
  player.project.hotspotActions[index] = action;
  player.project.quitAfterExecute[index] = kTrueWord;
  player.OnActivate(kActivationActive);

  player.OnLButtonUp(Point{5, 5});
  const int menu = GoToMenuNumber(action);
  const bool changes = IsGoToMenuAction(action) && IsMenuNumber(menu);
  Require(player.currentMenu == (changes ? menu : 1));
  Require(recording.CallsStartingWith("ShellExecuteFile").size() == (IsGoToMenuAction(action) || action.empty() ? 0u : 1u));

  player.OnTimer(PlayerDialog::kVideoTimer);
  player.OnMouseMove(Point{5, 5});
  player.OnMouseMove(Point{50, 50});
  player.OnEraseBkgnd();
  player.OnLButtonUp(Point{5, 5});
  player.OnDestroy();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string action(reinterpret_cast<const char*>(data), size);
  CheckParsing(action);
  CheckClick(action);
  return 0;
}
