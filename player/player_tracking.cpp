#include "player/player_dialog.h"

#include "platform/sound_player.h"

// Pointer moves come at a high rate: one rectangle test while the pointer
// stays in the lit hotspot, at most 50 otherwise, and only the rectangles
// that change are painted.

std::optional<int> PlayerDialog::hotspotAt(Point point) const {
  for (int position = 1; position <= kHotspotsPerMenu; ++position)
    if (PtInRect(project.hotspotRects[HotspotIndex(currentMenu, position)], point)) return position;
  return std::nullopt;
}

void PlayerDialog::OnMouseMove(Point point) {
  noteInput();
  if (windowActive == kActivationInactive) return;
  if (PtInRect(litRect, point)) return;
  const std::optional<int> position = hotspotAt(point);
  if (position) {
    lightHotspot(*position);
    litByKeyboard = false;
    return;
  }
  if (IsZeroRect(litRect)) return;
  paintImageRegion(lastLitRect, NormalSlot(currentMenu));
  litRect = Rect{};
  litPosition.reset();
  litByKeyboard = false;
}

void PlayerDialog::lightHotspot(int position) {
  const Rect hotspot = project.hotspotRects[HotspotIndex(currentMenu, position)];
  paintImageRegion(hotspot, HighlightSlot(currentMenu));
  // After the lit paint, so an overlap of the two shows the normal picture.
  if (!EqualRect(lastLitRect, hotspot)) paintImageRegion(lastLitRect, NormalSlot(currentMenu));
  if (!project.passOverSound.empty()) platform().sound.PlaySoundFile(project.passOverSound, kSoundAsync);
  litRect = hotspot;
  lastLitRect = hotspot;
  litPosition = position;
}

bool PlayerDialog::OnEraseBkgnd() {
  // The lit state is kept: a hotspot drawn normal here lights again only
  // after the pointer has left it.
  paintImageRegion(clientRect, NormalSlot(currentMenu));
  // The menu is on show: the other pictures are read from now on.
  pictureReads.startBackgroundReads();
  return true;
}

void PlayerDialog::OnActivate(std::uint32_t state) {
  windowActive = state;
  if (state != kActivationInactive) host().InvalidateRect(true);
  Dialog::OnActivate(state);
}
