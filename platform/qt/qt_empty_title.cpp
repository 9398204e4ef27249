#include "platform/qt/qt_empty_title.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Replaces both titles a window manager may read, the modern UTF-8 one and
// the old one, with empty texts. Qt's own requests on the same connection
// went first, so these are the last word.
void ClearTitleProperties(const QWidget& window) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  const QWindow* handle = window.windowHandle();
  if (!x11 || !handle || !handle->handle()) return;
  xcb_connection_t* connection = x11->connection();
  static const xcb_atom_t netWmName = Atom(connection, "_NET_WM_NAME");
  static const xcb_atom_t utf8String = Atom(connection, "UTF8_STRING");
  const auto id = static_cast<xcb_window_t>(handle->winId());
  if (netWmName != XCB_ATOM_NONE && utf8String != XCB_ATOM_NONE) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmName, utf8String, 8, 0, nullptr);
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
  xcb_flush(connection);
}

class EmptyTitleKeeper : public QObject {
 public:
  explicit EmptyTitleKeeper(QWidget& window) : QObject(&window), window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt has passed a new title to the window system before it reports the
    // change, and has created the window before it reports the showing.
    const QEvent::Type type = event->type();
    if (watched == &window_ && (type == QEvent::WindowTitleChange || type == QEvent::Show) &&
        window_.windowTitle().isEmpty()) {
      ClearTitleProperties(window_);
    }
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

void KeepEmptyTitleEmpty(QWidget& window) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  window.installEventFilter(new EmptyTitleKeeper(window));
}
