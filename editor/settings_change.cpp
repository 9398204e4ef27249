// Every change the editor makes to the settings file goes through here:
// the writes of one change are all or nothing, a failure is told, and
// each change can be undone and redone byte for byte. Each change, undo
// and redo runs under one hold of the folder's lock, from the snapshot it
// compares or keeps to its last write, so that no other writer's change
// lands in between and is lost or undone with it. The author is told only
// once the lock is let go, so that no message box keeps other writers
// waiting.
#include "editor/editor_dialog.h"
#include "editor/write_failure_message.h"
#include "platform/message_boxes.h"

namespace {

std::string ChangedOutsideMessage(const std::string& path, const std::string& what) {
  return path + " was changed outside the editor since the editor last wrote it. " + what +
         " would overwrite that change, so nothing was done.";
}

// What a step under the lock came to.
struct Outcome {
  enum class Kind { kDone, kChangedOutside, kWriteFailed };
  Kind kind = Kind::kDone;
  WriteFailure failure;  // for kWriteFailed: the settings' lastWriteFailure()
};

Outcome WriteFailed(WriteFailure failure) { return Outcome{Outcome::Kind::kWriteFailed, std::move(failure)}; }

// Why the latest change of `settings` failed.
WriteFailure LastFailure(const ProjectSettings& settings) { return settings.lastWriteFailure().value_or(WriteFailure{}); }

struct RecordedChange {
  Outcome outcome;
  std::optional<ProjectSettings::Snapshot> before;
  std::optional<ProjectSettings::Snapshot> after;
};

RecordedChange MakeChange(ProjectSettings& settings, const std::function<bool()>& writes) {
  const ProjectSettings::Hold hold(settings);
  if (!hold.locked()) return {WriteFailed(hold.failure()), {}, {}};
  RecordedChange change;
  change.before = settings.TakeSnapshot();
  if (!change.before) return {WriteFailed({WriteProblem::kUnreadableFile, {}}), {}, {}};
  if (!writes()) {
    WriteFailure failure = LastFailure(settings);
    // The writes that went through before the failure are taken back, so
    // that no half-stored change is left.
    const std::optional<ProjectSettings::Snapshot> now = settings.TakeSnapshot();
    if (now && *now != *change.before) settings.RestoreSnapshot(*change.before);
    return {WriteFailed(std::move(failure)), {}, {}};
  }
  change.after = settings.TakeSnapshot();
  return change;
}

// The file is the one truth: undo and redo put back one side of a step,
// but only over exactly what its other side left, so that an edit made by
// hand or by another program meanwhile is never lost.
Outcome ReplaceIfUnchanged(ProjectSettings& settings, const ProjectSettings::Snapshot& expected,
                           const ProjectSettings::Snapshot& wanted) {
  const ProjectSettings::Hold hold(settings);
  if (!hold.locked()) return WriteFailed(hold.failure());
  const std::optional<ProjectSettings::Snapshot> now = settings.TakeSnapshot();
  if (!now || *now != expected) return Outcome{Outcome::Kind::kChangedOutside, {}};
  if (!settings.RestoreSnapshot(wanted)) return WriteFailed(LastFailure(settings));
  return Outcome{};
}

}  // namespace

bool EditorDialog::applyChange(const std::function<bool()>& writes) { return applyChange(writes, hotspotCount); }

bool EditorDialog::applyChange(const std::function<bool()>& writes, int hotspotCountAfter) {
  const RecordedChange change = MakeChange(settings_, writes);
  if (change.outcome.kind != Outcome::Kind::kDone) {
    showWriteFailure(change.outcome.failure);
    return false;
  }
  if (change.after)
    history.Record(*change.before, *change.after,
                   EditHistory::Numbering{currentMenu, hotspotCount, hotspotCountAfter});
  hotspotCount = hotspotCountAfter;
  return true;
}

void EditorDialog::showWriteFailure(const WriteFailure& failure) {
  platform().messages.ShowMessageBox(WriteFailureMessage(settings_.path(), failure), kMessageBoxOk);
}

bool EditorDialog::replaceStepSide(const ProjectSettings::Snapshot& expected, const ProjectSettings::Snapshot& wanted,
                                   const std::string& what) {
  const Outcome outcome = ReplaceIfUnchanged(settings_, expected, wanted);
  switch (outcome.kind) {
    case Outcome::Kind::kDone:
      return true;
    case Outcome::Kind::kChangedOutside:
      platform().messages.ShowMessageBox(ChangedOutsideMessage(settings_.path(), what), kMessageBoxOk);
      return false;
    case Outcome::Kind::kWriteFailed:
      showWriteFailure(outcome.failure);
      return false;
  }
  return false;
}

void EditorDialog::Undo() {
  const EditHistory::Step* step = history.NextUndo();
  if (!step) return;
  if (!replaceStepSide(step->after, step->before, "Undo")) return;
  takeNumbering(*step, step->numbering.hotspotCountBefore);
  history.Undone();
  if (!findStored(storedHotspots(), selectedHotspot)) selectedHotspot = 0;
  repaintAll();
}

void EditorDialog::Redo() {
  const EditHistory::Step* step = history.NextRedo();
  if (!step) return;
  if (!replaceStepSide(step->before, step->after, "Redo")) return;
  takeNumbering(*step, step->numbering.hotspotCountAfter);
  history.Redone();
  if (!findStored(storedHotspots(), selectedHotspot)) selectedHotspot = 0;
  repaintAll();
}

// Undoing a new hotspot gives its number back, so that the next one takes
// it again. A count belongs to the menu it was made on: on another menu
// the numbering of the one on show stays.
void EditorDialog::takeNumbering(const EditHistory::Step& step, int count) {
  if (step.numbering.menu == currentMenu) hotspotCount = count;
}
