#pragma once
#include <string>

enum MessageBoxType : unsigned { kMessageBoxOk = 0, kMessageBoxYesNo = 4 };
enum DialogResult : int { kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7 };

// Modal message boxes with an exclamation icon and the program's name as
// caption. Returns the button pressed (kIdOk, kIdYes or kIdNo).
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual int ShowMessageBox(const std::string& text, unsigned type) = 0;
};
