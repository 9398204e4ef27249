#pragma once
#include <QString>

#include "platform/system_info.h"

// The classic metrics the programs size their windows with, the program
// file's path and the primary screen as the desktop.
class QtSystemInfo : public SystemInfo {
 public:
  int GetSystemMetrics(int index) override;
  std::string ModuleFileName() override;
  Rect DesktopRect() override;

  // The file the user started: the program's own, or the one a starter
  // script handed in.
  static QString ProgramFilePath();
};
