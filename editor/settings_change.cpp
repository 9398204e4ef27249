// Every change the editor makes to the settings file goes through here:
// the writes of one change are all or nothing, a failure is told, and
// each change can be undone and redone byte for byte.
#include "editor/editor_dialog.h"
#include "editor/write_failure_message.h"
#include "platform/message_boxes.h"

namespace {

std::string ChangedOutsideMessage(const std::string& path, const std::string& what) {
  return path + " was changed outside the editor since the editor last wrote it. " + what +
         " would overwrite that change, so nothing was done.";
}

}  // namespace

bool EditorDialog::applyChange(const std::function<bool()>& writes) {
  const std::optional<ProjectSettings::Snapshot> before = settings_.TakeSnapshot();
  if (!before) {
    showWriteFailure(ProjectSettings::kUnreadableFile);
    return false;
  }
  if (!writes()) {
    const int error = settings_.lastWriteError();
    // The writes that went through before the failure are taken back, so
    // that no half-stored change is left.
    const std::optional<ProjectSettings::Snapshot> now = settings_.TakeSnapshot();
    if (now && *now != *before) settings_.RestoreSnapshot(*before);
    showWriteFailure(error);
    return false;
  }
  if (const std::optional<ProjectSettings::Snapshot> after = settings_.TakeSnapshot())
    history.Record(*before, *after);
  return true;
}

void EditorDialog::showWriteFailure(int error) {
  platform().messages.ShowMessageBox(WriteFailureMessage(settings_.path(), error), kMessageBoxOk);
}

// The file is the one truth: undo puts back what it held before the step,
// but only over exactly what the step left, so that an edit made by hand
// or by another program meanwhile is never lost.
void EditorDialog::Undo() {
  const EditHistory::Step* step = history.NextUndo();
  if (!step) return;
  const std::optional<ProjectSettings::Snapshot> now = settings_.TakeSnapshot();
  if (!now || *now != step->after) {
    platform().messages.ShowMessageBox(ChangedOutsideMessage(settings_.path(), "Undo"), kMessageBoxOk);
    return;
  }
  if (!settings_.RestoreSnapshot(step->before)) {
    showWriteFailure(settings_.lastWriteError());
    return;
  }
  history.Undone();
  if (!findStored(storedHotspots(), selectedHotspot)) selectedHotspot = 0;
  repaintAll();
}

void EditorDialog::Redo() {
  const EditHistory::Step* step = history.NextRedo();
  if (!step) return;
  const std::optional<ProjectSettings::Snapshot> now = settings_.TakeSnapshot();
  if (!now || *now != step->before) {
    platform().messages.ShowMessageBox(ChangedOutsideMessage(settings_.path(), "Redo"), kMessageBoxOk);
    return;
  }
  if (!settings_.RestoreSnapshot(step->after)) {
    showWriteFailure(settings_.lastWriteError());
    return;
  }
  history.Redone();
  if (!findStored(storedHotspots(), selectedHotspot)) selectedHotspot = 0;
  repaintAll();
}
