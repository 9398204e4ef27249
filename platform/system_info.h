#pragma once
#include <optional>
#include <string>

#include "base/file_names.h"
#include "base/geometry.h"

// GetSystemMetrics indices the programs ask for.
enum SystemMetric : int {
  kMetricIconWidth = 11,
  kMetricIconHeight = 12,
  kMetricMenuHeight = 15,
  kMetricEdgeHeight = 46,
};

class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  virtual int GetSystemMetrics(int index) = 0;
  // Full path of the running program file.
  virtual std::string ModuleFileName() = 0;
  // The project folder named on the program's command line, absolute and
  // ending in a separator; no value when none was named.
  virtual std::optional<std::string> FolderArgument() { return std::nullopt; }
  // The folder the program's settings file and pictures lie in: the one
  // named on the command line, otherwise the program file's own.
  std::string ProgramFolder() {
    if (std::optional<std::string> folder = FolderArgument()) return *folder;
    return DirectoryOf(ModuleFileName());
  }
  // The desktop window's rectangle, in screen pixels.
  virtual Rect DesktopRect() = 0;
};
