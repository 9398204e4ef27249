#include <algorithm>
#include <optional>
#include <span>

#include "player/hotspot_names.h"
#include "player/keyboard_navigation.h"
#include "player/player_dialog.h"

namespace {

std::optional<KeyDirection> ArrowDirection(int virtualKey) {
  switch (virtualKey) {
    case kKeyLeft: return KeyDirection::Left;
    case kKeyUp: return KeyDirection::Up;
    case kKeyRight: return KeyDirection::Right;
    case kKeyDown: return KeyDirection::Down;
    default: return std::nullopt;
  }
}

}  // namespace

std::span<const Rect> PlayerDialog::currentMenuRects() const {
  return std::span<const Rect>(project.hotspotRects).subspan(HotspotIndex(currentMenu, 1), kHotspotsPerMenu);
}

bool PlayerDialog::OnKeyDown(int virtualKey, KeyModifiers modifiers) {
  noteInput();
  if (windowActive == kActivationInactive) return false;
  if (virtualKey == kKeyTab) {
    lightFromKeyboard(NextInOrder(reachablePositions, litPosition, modifiers.shift));
    return true;
  }
  if (const std::optional<KeyDirection> direction = ArrowDirection(virtualKey)) {
    // With nothing lit an arrow starts where Tab does.
    if (!litPosition) {
      lightFromKeyboard(NextInOrder(reachablePositions, std::nullopt, false));
    } else {
      lightFromKeyboard(NearestInDirection(currentMenuRects(), reachablePositions, *litPosition, *direction));
    }
    return true;
  }
  const bool runs = virtualKey == kKeySpace || (virtualKey == kKeyReturn && litByKeyboard);
  if (!runs) return false;
  if (litPosition) performAction(*litPosition);
  return true;
}

void PlayerDialog::lightFromKeyboard(std::optional<int> position) {
  if (!position) return;
  // The lit hotspot lit again stays as it is, as under a resting pointer.
  if (position != litPosition) lightHotspot(*position);
  litByKeyboard = true;
  const auto target = std::find(reachablePositions.begin(), reachablePositions.end(), *position);
  if (target != reachablePositions.end())
    host().FocusClientTarget(static_cast<int>(target - reachablePositions.begin()));
}

void PlayerDialog::publishHotspots() {
  reachablePositions = ReachablePositions(currentMenuRects(), clientRect);
  ClientTargets targets;
  for (const int position : reachablePositions) {
    const int index = HotspotIndex(currentMenu, position);
    targets.push_back(
        {project.hotspotRects[index], HotspotName(project.hotspotActions[index], project.quitAfterExecute[index])});
  }
  host().SetClientTargets(targets);
}

void PlayerDialog::OnOK() {
  if (project.keysEndPlayer) Dialog::OnOK();
}

void PlayerDialog::OnCancel() {
  if (project.keysEndPlayer) Dialog::OnCancel();
}

// The desktop's close request (Alt+F4, the title bar's button) is a key
// too, for a kiosk; the close a quitting hotspot posts is not.
void PlayerDialog::OnClose() {
  if (project.keysEndPlayer || quitRequested_) Dialog::OnCancel();
}
