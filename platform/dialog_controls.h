#pragma once
#include <string>

// The controls of a dialog's template, addressed by id. A dialog reaches
// them through its host; a host may be its own controls.
class DialogControls {
 public:
  virtual ~DialogControls() = default;
  virtual std::string GetItemText(int id) = 0;
  virtual void SetItemText(int id, const std::string& text) = 0;
  virtual void LimitText(int id, int maxChars) = 0;                   // EM_LIMITTEXT
  virtual int GetCheck(int id) = 0;                                   // BM_GETCHECK
  virtual void SetCheck(int id, int state) = 0;                       // BM_SETCHECK
  virtual void AppendListEntry(int id, const std::string& text) = 0;  // CB_INSERTSTRING at -1
  virtual std::string GetListSelectionText(int id) = 0;               // empty when none selected
  virtual void SetListSelection(int id, int index) = 0;               // CB_SETCURSEL; -1 selects none
  virtual void FocusAndSelectAll(int id) = 0;
};
