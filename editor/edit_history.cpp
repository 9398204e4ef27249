#include "editor/edit_history.h"

#include <utility>

void EditHistory::Record(ProjectSettings::Snapshot before, ProjectSettings::Snapshot after, Numbering numbering) {
  if (before == after) return;
  undo_.push_back(Step{std::move(before), std::move(after), numbering});
  redo_.clear();
}

void EditHistory::Undone() {
  if (undo_.empty()) return;
  redo_.push_back(std::move(undo_.back()));
  undo_.pop_back();
}

void EditHistory::Redone() {
  if (redo_.empty()) return;
  undo_.push_back(std::move(redo_.back()));
  redo_.pop_back();
}
