#include "platform/qt/qt_platform.h"

#include <QFileInfo>
#include <utility>

QtPlatform::QtPlatform(int argc, char** argv, ProgramResources resources, std::optional<std::string> folderArgument)
    : setup_(argc, argv),
      application_(setup_.argc(), setup_.argv()),
      windows_(resources),
      system_(std::move(folderArgument)),
      messages_(ProgramName()),
      platform_{windows_, system_, messages_, sound_, shell_, fileDialogs_, pictures_} {
  // The programs run their own modal loops and never QApplication::exec().
  // Qt's quit on the last closed window would end every later loop at once
  // (a message box shown before the main window, for one).
  QApplication::setQuitOnLastWindowClosed(false);
}

QtPlatform::~QtPlatform() = default;

QString QtPlatform::ProgramName() { return QFileInfo(QtSystemInfo::ProgramFilePath()).completeBaseName(); }
