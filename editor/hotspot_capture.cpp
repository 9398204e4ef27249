// Capturing a hotspot: a left-button drag over the picture, the
// highlight-actions dialog, and three settings writes. A press on the
// selected hotspot moves or resizes it instead (see hotspot_editing.cpp).
#include <algorithm>
#include <string>

#include "common/image_painting.h"
#include "common/project_format.h"
#include "editor/editor_dialog.h"
#include "editor/highlight_actions_dialog.h"
#include "editor/selection_handles.h"
#include "platform/message_boxes.h"

void EditorDialog::OnLButtonDown(Point point) {
  gesture_ = Gesture::None;
  const std::vector<StoredHotspot> hotspots = storedHotspots();
  if (const StoredHotspot* selected = findStored(hotspots, selectedHotspot)) {
    const Rect rect = SortedCorners(selected->rect);
    gestureHandle_ = HandleAt(rect, point);
    if (gestureHandle_ != 0 || PtInRect(rect, point)) {
      gesture_ = gestureHandle_ != 0 ? Gesture::Resizing : Gesture::Moving;
      gestureStart_ = point;
      gestureFrom_ = rect;
      dragging = false;
      return;
    }
  }
  // A press while a drag is on restarts it at the new point.
  dragOrigin = point;
  dragging = true;
  dragMoved_ = false;
}

// A window without the pointer captured sees nothing of the pointer while
// it is outside: moves and releases there are not the window's.
void EditorDialog::OnMouseMove(Point point) {
  if (!insideClient(point)) return;
  if (gesture_ != Gesture::None) {
    showOutline(gestureRect(point));
    return;
  }
  if (!dragging) return;
  dragEnd = point;
  dragMoved_ = dragMoved_ || point != dragOrigin;
  showOutline(Rect{dragOrigin.x, dragOrigin.y, point.x, point.y});
  // At the last column or row the drag ends by itself: a release outside
  // the window would never be seen.
  if (point.x >= clientRect.right - 1 || point.y >= clientRect.bottom - 1) FinishDrag(point);
}

void EditorDialog::OnLButtonUp(Point point) {
  if (!insideClient(point)) return;
  if (gesture_ != Gesture::None) {
    finishGesture(point);
    return;
  }
  // A click without movement picks the hotspot under it; a hotspot of no
  // size could never be hit.
  if (dragging && !dragMoved_ && point == dragOrigin) {
    dragging = false;
    showOutline(std::nullopt);
    SelectHotspot(hotspotAt(point));
    return;
  }
  FinishDrag(point);
}

void EditorDialog::FinishDrag(Point point) {
  if (!dragging) return;
  dragEnd = point;
  dragging = false;

  const int number = nextHotspotNumber();
  if (number > kHotspotsPerMenu) {
    platform().messages.ShowMessageBox("Menu " + std::to_string(currentMenu) +
                                       " cannot take another hotspot: the player reads hotspot numbers 1 to " +
                                       std::to_string(kHotspotsPerMenu) + " only. Nothing was stored.",
                                   kMessageBoxOk);
    repaintAll();
    return;
  }
  HighlightActionsDialog actions(platform(), this);
  if (actions.DoModal() == kIdCancel) {
    repaintAll();
    return;
  }

  const std::string key = std::to_string(number);
  // Stored with its corners in order: the player finds a point only inside
  // left <= x < right, top <= y < bottom, so a box dragged up or to the
  // left would otherwise never light.
  const std::string rectangle = RectangleText(SortedCorners(Rect{dragOrigin.x, dragOrigin.y, dragEnd.x, dragEnd.y}));
  const std::string action = actions.Action();
  applyChange(
      [&] {
        return settings_.WriteSetting(RectanglesSection(currentMenu), key, rectangle) &&
               settings_.WriteSetting(ExecutableSection(currentMenu), key, action) &&
               settings_.WriteSetting(QuitSection(currentMenu), key, StoredFlag(actions.quitFlag != 0));
      },
      hotspotCount + 1);
  repaintAll();
}

int EditorDialog::nextHotspotNumber() {
  return std::max(hotspotCount, HighestStoredNumber(storedHotspots())) + 1;
}

bool EditorDialog::insideClient(Point point) const {
  return point.x >= clientRect.left && point.x < clientRect.right && point.y >= clientRect.top &&
         point.y < clientRect.bottom;
}
