#pragma once
#include <QString>
#include <optional>
#include <string>
#include <utility>

#include "platform/system_info.h"

// The classic metrics the programs size their windows with, the program
// file's path, the folder named on the command line and the primary screen
// as the desktop.
class QtSystemInfo : public SystemInfo {
 public:
  explicit QtSystemInfo(std::optional<std::string> folderArgument) : folderArgument_(std::move(folderArgument)) {}
  int GetSystemMetrics(int index) override;
  std::string ModuleFileName() override;
  std::optional<std::string> FolderArgument() override { return folderArgument_; }
  Rect DesktopRect() override;

  // The file the user started: the program's own, or the one a starter
  // script handed in.
  static QString ProgramFilePath();

 private:
  std::optional<std::string> folderArgument_;
};
