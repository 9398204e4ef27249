#include "platform/qt/qt_message_boxes.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/qt/qt_activation.h"
#include "platform/qt/text_codec.h"

int QtMessageBoxes::ShowMessageBox(const std::string& text, unsigned type) {
  const bool yesNo = (type & 0xF) == kMessageBoxYesNo;
  const QMessageBox::StandardButtons buttons = yesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok;
  QMessageBox box(QMessageBox::Warning, programName_, DecodeText(text), buttons, QApplication::activeModalWidget());
  box.setWindowModality(Qt::ApplicationModal);
  RestoreActivation restore;
  ActivateWhenShown(box);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return kIdYes;
    case QMessageBox::No:
      return kIdNo;
    case QMessageBox::Ok:
      return kIdOk;
    default:
      // Closed without a button: the answer that changes nothing.
      return yesNo ? kIdNo : kIdOk;
  }
}
