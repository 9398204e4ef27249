#pragma once
#include <windows.h>

#include "platform/dialog_controls.h"

// The controls of a dialog window, reached by id through the system's
// control messages; texts cross through the wide API. Without a window, or
// with an id that names no control of the right kind, calls do nothing and
// read as empty or 0, as the messages to a missing control do.
class Win32DialogControls : public DialogControls {
 public:
  void Attach(HWND dialog) { dialog_ = dialog; }

  std::string GetItemText(int id) override;
  void SetItemText(int id, const std::string& text) override;
  // EM_LIMITTEXT counts UTF-16 units; 0 or less lifts the limit.
  void LimitText(int id, int maxChars) override;
  int GetCheck(int id) override;
  void SetCheck(int id, int state) override;
  void AppendListEntry(int id, const std::string& text) override;
  std::string GetListSelectionText(int id) override;
  void SetListSelection(int id, int index) override;
  void FocusAndSelectAll(int id) override;

 private:
  HWND Control(int id) const;
  HWND ControlOfClass(int id, const wchar_t* className) const;

  HWND dialog_ = nullptr;
};
