#include "platform/qt/qt_system_info.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <filesystem>
#include <system_error>

#include "platform/start_environment.h"

int QtSystemInfo::GetSystemMetrics(int index) {
  switch (index) {
    case kMetricEdgeHeight:
      return 2;
    case kMetricMenuHeight:
      return 19;
    case kMetricIconWidth:
    case kMetricIconHeight:
      return 32;
    default:
      return 0;
  }
}

// Started through a loader by a handed-on folder's starter script, the
// process's own file is the loader: the file the user started is handed in.
QString QtSystemInfo::ProgramFilePath() {
  if (const std::optional<std::string>& startedAs = StartedAsFile()) {
    return QFile::decodeName(QByteArray::fromStdString(*startedAs));
  }
  return QCoreApplication::applicationFilePath();
}

// The path as bytes: Qt's own is text, which a folder name of bytes that
// are not UTF-8 would not survive.
std::string QtSystemInfo::ModuleFileName() {
  if (const std::optional<std::string>& startedAs = StartedAsFile()) return *startedAs;
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self.string();
  return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

Rect QtSystemInfo::DesktopRect() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return Rect{};
  const QRect geometry = screen->geometry();
  return Rect{0, 0, geometry.width(), geometry.height()};
}
