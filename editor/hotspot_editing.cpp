// Amending one stored hotspot: select, move, resize, nudge with the arrow
// keys, delete, edit its action; and the editor's other keys.
#include <string>

#include "common/project_format.h"
#include "editor/editor_dialog.h"
#include "editor/highlight_actions_dialog.h"
#include "editor/selection_handles.h"
#include "platform/message_boxes.h"

namespace {

constexpr int kLargeStep = 10;

// The list entry of a go-to-menu action, -1 when the list has none for it.
int ListIndexOf(const std::string& action) {
  for (int menu = 1; menu <= kMenuCount; ++menu)
    if (action == GoToMenuAction(menu)) return menu - 1;
  return -1;
}

}  // namespace

void EditorDialog::SelectHotspot(int number) {
  if (number == selectedHotspot) return;
  selectedHotspot = number;
  repaintAll();
}

Rect EditorDialog::gestureRect(Point point) const {
  // A handle let go where it was taken changes nothing, though it sits on
  // the border pixels, one inside the right and bottom sides.
  if (gesture_ == Gesture::Resizing)
    return point == gestureStart_ ? gestureFrom_ : ResizedByHandle(gestureFrom_, gestureHandle_, point);
  return ShiftedInside(gestureFrom_, point.x - gestureStart_.x, point.y - gestureStart_.y, clientRect);
}

void EditorDialog::finishGesture(Point point) {
  const Rect rect = gestureRect(point);
  gesture_ = Gesture::None;
  showOutline(std::nullopt);
  if (rect != gestureFrom_) storeRectangle(selectedHotspot, rect);
}

void EditorDialog::storeRectangle(int number, const Rect& rect) {
  const std::string key = std::to_string(number);
  applyChange([&] { return settings_.WriteSetting(RectanglesSection(currentMenu), key, RectangleText(rect)); });
  repaintAll();
}

void EditorDialog::MoveSelection(int dx, int dy) {
  const std::vector<StoredHotspot> hotspots = storedHotspots();
  const StoredHotspot* selected = findStored(hotspots, selectedHotspot);
  if (!selected) return;
  const Rect from = SortedCorners(selected->rect);
  const Rect to = ShiftedInside(from, dx, dy, clientRect);
  if (to != from) storeRectangle(selected->number, to);
}

// Its three keys go; the other hotspots keep their numbers.
void EditorDialog::DeleteSelection() {
  if (!findStored(storedHotspots(), selectedHotspot)) return;
  const std::string key = std::to_string(selectedHotspot);
  const bool deleted = applyChange([&] {
    return settings_.DeleteSetting(RectanglesSection(currentMenu), key) &&
           settings_.DeleteSetting(ExecutableSection(currentMenu), key) &&
           settings_.DeleteSetting(QuitSection(currentMenu), key);
  });
  if (deleted) selectedHotspot = 0;
  repaintAll();
}

void EditorDialog::EditSelection() {
  const std::vector<StoredHotspot> hotspots = storedHotspots();
  const StoredHotspot* selected = findStored(hotspots, selectedHotspot);
  if (!selected) return;
  HighlightActionsDialog actions(platform(), this);
  actions.listIndex = ListIndexOf(selected->action);
  if (actions.listIndex < 0) actions.exeText = selected->action;
  actions.quitFlag = selected->quit == kTrueWord ? 1 : 0;
  if (actions.DoModal() == kIdCancel) return;

  const std::string key = std::to_string(selected->number);
  const std::string action = actions.Action();
  applyChange([&] {
    return settings_.WriteSetting(ExecutableSection(currentMenu), key, action) &&
           settings_.WriteSetting(QuitSection(currentMenu), key, StoredFlag(actions.quitFlag != 0));
  });
  repaintAll();
}

void EditorDialog::ToggleHotspots() {
  showHotspots = !showHotspots;
  if (!showHotspots) selectedHotspot = 0;
  repaintAll();
}

void EditorDialog::OnLButtonDblClk(Point point) {
  const std::vector<StoredHotspot> hotspots = storedHotspots();
  const StoredHotspot* selected = findStored(hotspots, selectedHotspot);
  if (selected && PtInRect(SortedCorners(selected->rect), point)) {
    dragging = false;
    gesture_ = Gesture::None;
    EditSelection();
    return;
  }
  OnLButtonDown(point);
}

// Keys the editor does not take here keep the window's own meaning:
// Escape and Enter end the editor when nothing is selected.
bool EditorDialog::OnKeyDown(int virtualKey, KeyModifiers modifiers) {
  if (modifiers.control) {
    if (virtualKey == 'Z' && modifiers.shift) {
      Redo();
      return true;
    }
    if (virtualKey == 'Z' || virtualKey == 'Y') {
      virtualKey == 'Z' ? Undo() : Redo();
      return true;
    }
    return false;
  }
  const int step = modifiers.shift ? kLargeStep : 1;
  switch (virtualKey) {
    case 'H':
      ToggleHotspots();
      return true;
    case kKeyF5:
      StartPlayer();
      return true;
    default:
      break;
  }
  if (selectedHotspot == 0) return false;
  switch (virtualKey) {
    case kKeyEscape: SelectHotspot(0); return true;
    case kKeyReturn: EditSelection(); return true;
    case kKeyDelete: DeleteSelection(); return true;
    case kKeyLeft: MoveSelection(-step, 0); return true;
    case kKeyRight: MoveSelection(step, 0); return true;
    case kKeyUp: MoveSelection(0, -step); return true;
    case kKeyDown: MoveSelection(0, step); return true;
    default: return false;
  }
}
