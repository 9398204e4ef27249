#include "player/player_dialog.h"

#include "platform/shell_launcher.h"
#include "platform/sound_player.h"
#include "shared/hotspot_action.h"

void PlayerDialog::OnLButtonUp(Point point) {
  noteInput();
  if (windowActive == kActivationInactive) return;
  // The lowest position under the pointer, whichever hotspot is lit.
  const std::optional<int> position = hotspotAt(point);
  if (position) performAction(*position);
}

void PlayerDialog::performAction(int position) {
  const int index = HotspotIndex(currentMenu, position);
  const std::string& action = project.hotspotActions[index];
  if (!IsGoToMenuAction(action)) {
    runAction(index);
    return;
  }
  // A number that names no menu would index outside every table: such a
  // click does nothing at all.
  const int menu = GoToMenuNumber(action);
  if (IsMenuNumber(menu)) changeMenu(menu);
}

void PlayerDialog::runAction(int hotspotIndex) {
  applyVideoStopStyle();
  platform().sound.PlaySoundFile(project.selectSound, kSoundAsync);
  const std::string& action = project.hotspotActions[hotspotIndex];
  if (!action.empty()) {
    const CommandLine commandLine = SplitCommandLine(action);
    platform().shell.ShellExecuteFile("open", commandLine.file, commandLine.parameters, kShowNormal);
  }
  host().InvalidateRect(true);
  if (project.quitAfterExecute[hotspotIndex] == kTrueWord) {
    quitRequested_ = true;
    host().PostClose();
  }
}

void PlayerDialog::changeMenu(int menu, MenuChangeSound sound) {
  videoWindow.reset();
  if (sound == MenuChangeSound::Played) platform().sound.PlaySoundFile(project.menuChangeSound, kSoundAsync);
  currentMenu = menu;
  // A menu whose pictures are not read yet is read now, both at once, so
  // that lighting its hotspots never waits.
  images.fetch(HighlightSlot(currentMenu));
  paintImageRegion(clientRect, NormalSlot(currentMenu));
  litRect = Rect{};
  lastLitRect = Rect{};
  litPosition.reset();
  litByKeyboard = false;
  publishHotspots();
  pendingVideo = currentMenu - 1;
  // The clip starts at the next tick, after the new picture is on show.
  host().SetTimer(kVideoTimer, 1);
  restartIdleTimer();
}

void PlayerDialog::noteInput() {
  if (currentMenu != 1) restartIdleTimer();
}

// Set again, a timer starts its period afresh.
void PlayerDialog::restartIdleTimer() {
  if (project.idleReturnSeconds == 0) return;
  if (currentMenu == 1)
    host().KillTimer(kIdleTimer);
  else
    host().SetTimer(kIdleTimer, static_cast<unsigned>(project.idleReturnSeconds) * 1000u);
}
