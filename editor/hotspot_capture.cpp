// Capturing a hotspot: a left-button drag over the picture, the
// highlight-actions dialog, and three settings writes.
#include <algorithm>
#include <string>

#include "common/image_painting.h"
#include "editor/editor_dialog.h"
#include "editor/highlight_actions_dialog.h"
#include "platform/message_boxes.h"

void EditorDialog::OnLButtonDown(Point point) {
  // A press while a drag is on restarts it at the new point.
  dragOrigin = point;
  dragging = true;
}

void EditorDialog::OnMouseMove(Point point) {
  if (!dragging) return;
  dragEnd = point;
  // Earlier boxes of the drag stay until the picture is next painted.
  drawRectangle(*screenDC, dragOrigin.x, dragOrigin.y, point.x, point.y);
  // At the last column or row the drag ends by itself: a release outside
  // the window would never be seen.
  if (point.x >= clientRect.right - 1 || point.y >= clientRect.bottom - 1) FinishDrag(point);
}

void EditorDialog::OnLButtonUp(Point point) { FinishDrag(point); }

void EditorDialog::FinishDrag(Point point) {
  if (!dragging) return;
  dragEnd = point;
  dragging = false;

  HighlightActionsDialog actions(platform(), this);
  if (actions.DoModal() == IDCANCEL) return;

  const std::string menu = std::to_string(currentMenu);
  const std::string key = std::to_string(hotspotCount + 1);
  // Stored with its corners in order: the player finds a point only inside
  // left <= x < right, top <= y < bottom, so a box dragged up or to the
  // left would otherwise never light.
  const std::string rectangle = std::to_string(std::min(dragOrigin.x, dragEnd.x)) + "," +
                                std::to_string(std::min(dragOrigin.y, dragEnd.y)) + "," +
                                std::to_string(std::max(dragOrigin.x, dragEnd.x)) + "," +
                                std::to_string(std::max(dragOrigin.y, dragEnd.y));
  // A chosen menu wins over a typed program.
  const std::string action = actions.menuText.empty() ? actions.exeText : "_" + actions.menuText;
  settings_.WriteSetting("Rectangles" + menu, key, rectangle);
  settings_.WriteSetting("Executable" + menu, key, action);
  settings_.WriteSetting("QuitAfterExecute" + menu, key, actions.quitFlag != 0 ? "TRUE" : "FALSE");
  hotspotCount = hotspotCount + 1;
}
