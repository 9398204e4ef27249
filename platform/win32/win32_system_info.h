#pragma once
#include <optional>
#include <string>
#include <utility>

#include "platform/system_info.h"

// The metrics, the program file's path (GetModuleFileNameW, as UTF-8), the
// folder named on the command line and the desktop window's rectangle, all
// in the programs' pixels.
class Win32SystemInfo : public SystemInfo {
 public:
  explicit Win32SystemInfo(std::optional<std::string> folderArgument) : folderArgument_(std::move(folderArgument)) {}
  int GetSystemMetrics(int index) override;
  std::string ModuleFileName() override;
  std::optional<std::string> FolderArgument() override { return folderArgument_; }
  Rect DesktopRect() override;

 private:
  std::optional<std::string> folderArgument_;
};
