#include "platform/qt/qt_activation.h"

#include <QApplication>
#include <QTimer>

void ActivateWhenShown(QWidget& window) {
  QTimer::singleShot(0, &window, [target = QPointer<QWidget>(&window)] {
    if (!target || !target->isVisible()) return;
    target->raise();
    target->activateWindow();
  });
}

RestoreActivation::RestoreActivation() : previous_(QApplication::activeWindow()) {}

RestoreActivation::~RestoreActivation() {
  if (!previous_ || !previous_->isVisible()) return;
  previous_->raise();
  previous_->activateWindow();
}
