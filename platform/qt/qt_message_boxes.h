#pragma once
#include <QString>

#include "platform/message_boxes.h"

// The platform's message boxes: an exclamation icon, the program's name as
// caption, OK or Yes and No, modal over the window that is active.
class QtMessageBoxes : public MessageBoxes {
 public:
  explicit QtMessageBoxes(QString programName) : programName_(std::move(programName)) {}
  int ShowMessageBox(const std::string& text, unsigned type) override;

 private:
  QString programName_;
};
