#include "platform/qt/qt_system_info.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

int QtSystemInfo::GetSystemMetrics(int index) {
  switch (index) {
    case SM_CYEDGE:
      return 2;
    case SM_CYMENU:
      return 19;
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    default:
      return 0;
  }
}

std::string QtSystemInfo::ModuleFileName() {
  return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

Rect QtSystemInfo::DesktopRect() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return Rect{};
  const QRect geometry = screen->geometry();
  return Rect{0, 0, geometry.width(), geometry.height()};
}
