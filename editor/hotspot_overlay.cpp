// What the editor draws over the picture: the stored hotspots of the menu
// on show, each outlined with its number and label, the selection's
// frame and handles, and the outline of a drag, move or resize.
#include "common/image_painting.h"
#include "editor/editor_dialog.h"
#include "editor/selection_handles.h"

namespace {

constexpr int kPictureSlot = 0;
constexpr std::uint32_t kLabelText = 0xffffff;
constexpr std::uint32_t kLabelBack = 0x000000;
// The label keeps off the outline by this much.
constexpr int kLabelInset = 2;

// A rectangle with the reach of its handles around it, which holds the
// selection's frame too.
static_assert(kSelectionFrameWidth <= kHandleReach + 1);
Rect WithHandles(const Rect& rect) {
  return SortedCorners(Rect{rect.left - kHandleReach - 1, rect.top - kHandleReach - 1, rect.right + kHandleReach + 1,
                            rect.bottom + kHandleReach + 1});
}

}  // namespace

std::vector<StoredHotspot> EditorDialog::storedHotspots() {
  if (!highlightShown) return {};
  return ReadStoredHotspots(settings_, currentMenu);
}

const StoredHotspot* EditorDialog::findStored(const std::vector<StoredHotspot>& hotspots, int number) const {
  if (number == 0) return nullptr;
  for (const StoredHotspot& hotspot : hotspots)
    if (hotspot.number == number) return &hotspot;
  return nullptr;
}

int EditorDialog::hotspotAt(Point point) {
  if (!showHotspots) return 0;
  int found = 0;
  for (const StoredHotspot& hotspot : storedHotspots())
    if (PtInRect(SortedCorners(hotspot.rect), point) && (found == 0 || hotspot.number < found)) found = hotspot.number;
  return found;
}

void EditorDialog::paintHotspots(const std::optional<Rect>& area) {
  if (!showHotspots || !screenDC) return;
  for (const StoredHotspot& hotspot : storedHotspots()) {
    const Rect rect = SortedCorners(hotspot.rect);
    if (area && !RectsOverlap(WithHandles(rect), SortedCorners(*area))) continue;
    const bool selected = hotspot.number == selectedHotspot;
    selected ? DrawSelectionFrame(*screenDC, rect) : DrawOutline(*screenDC, rect);
    // The selection's label in the other colours, so that it is found at a glance.
    screenDC->DrawTextInBox(Rect{rect.left + kLabelInset, rect.top + kLabelInset, rect.right - kLabelInset,
                                 rect.bottom - kLabelInset},
                            HotspotLabel(hotspot), selected ? kLabelBack : kLabelText,
                            selected ? kLabelText : kLabelBack);
    if (!selected) continue;
    for (Point center : HandleCenters(rect)) DrawHandle(*screenDC, center);
  }
}

void EditorDialog::showOutline(const std::optional<Rect>& rect) {
  if (outline_ && screenDC) {
    const Rect old = SortedCorners(*outline_);
    const Rect edges[] = {{old.left, old.top, old.right, old.top + 1},
                          {old.left, old.bottom - 1, old.right, old.bottom},
                          {old.left, old.top, old.left + 1, old.bottom},
                          {old.right - 1, old.top, old.right, old.bottom}};
    for (const Rect& edge : edges)
      showPaletteRealization(images.paintImageRegion(edge, *screenDC, kPictureSlot));
    paintHotspots(old);
  }
  outline_ = rect;
  if (outline_ && screenDC) DrawOutline(*screenDC, *outline_);
}

void EditorDialog::repaintAll() {
  outline_.reset();
  host().InvalidateRect(true);
}
