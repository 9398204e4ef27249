#pragma once
#include <QPointer>
#include <QWidget>

// Without a window manager (a bare X server, the offscreen platform) a
// window that is shown is not activated by anyone, and a window that comes
// back from under a closed modal box is not reactivated either. These two
// helpers do what a window manager would.

// Activates and raises the window as soon as the event loop runs again,
// which is after the modal loop that is about to start has shown it.
void ActivateWhenShown(QWidget& window);

// Remembers the active window and activates it again when the scope ends,
// if it is still shown: around message boxes, file dialogs, popup menus and
// nested dialogs.
class RestoreActivation {
 public:
  RestoreActivation();
  ~RestoreActivation();
  RestoreActivation(const RestoreActivation&) = delete;
  RestoreActivation& operator=(const RestoreActivation&) = delete;

 private:
  QPointer<QWidget> previous_;
};
