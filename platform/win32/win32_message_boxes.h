#pragma once
#include <string>

#include "platform/message_boxes.h"

// MessageBoxW with the exclamation icon and the program's name as caption,
// modal over the running dialog.
class Win32MessageBoxes : public MessageBoxes {
 public:
  explicit Win32MessageBoxes(std::string programName) : programName_(std::move(programName)) {}
  int ShowMessageBox(const std::string& text, unsigned type) override;

 private:
  std::string programName_;
};
