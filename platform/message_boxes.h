#pragma once
#include <string>

enum MessageBoxType : unsigned { MB_OK = 0, MB_YESNO = 4 };
enum DialogResult : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// Modal message boxes with an exclamation icon and the program's name as
// caption. Returns the button pressed (IDOK, IDYES or IDNO).
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual int MessageBox(const std::string& text, unsigned type) = 0;
};
