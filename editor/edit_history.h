#pragma once
#include <vector>

#include "common/project_settings.h"

// The changes this run made to the settings file, each as the file's
// whole content before and after it, for undo and redo byte for byte, with
// the hotspot numbering of the menu it was made on.
class EditHistory {
 public:
  // The editor's count of hotspots stored since the numbering restarted,
  // on `menu`, before and after a change.
  struct Numbering {
    int menu = 0;
    int hotspotCountBefore = 0;
    int hotspotCountAfter = 0;
  };
  struct Step {
    ProjectSettings::Snapshot before;
    ProjectSettings::Snapshot after;
    Numbering numbering;
  };

  // A change just made; it ends what could be redone. A change that left
  // the file as it was is no step.
  void Record(ProjectSettings::Snapshot before, ProjectSettings::Snapshot after, Numbering numbering);

  // The step that undo or redo would take; null when there is none.
  const Step* NextUndo() const { return undo_.empty() ? nullptr : &undo_.back(); }
  const Step* NextRedo() const { return redo_.empty() ? nullptr : &redo_.back(); }
  // The step was put back (undone) or made again (redone).
  void Undone();
  void Redone();

 private:
  std::vector<Step> undo_;
  std::vector<Step> redo_;
};
