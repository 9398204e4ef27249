#pragma once
#include <string>

#include "platform/geometry.h"

// GetSystemMetrics indices the programs ask for.
enum SystemMetric : int {
  SM_CXICON = 11,
  SM_CYICON = 12,
  SM_CYMENU = 15,
  SM_CYEDGE = 46,
};

class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  virtual int GetSystemMetrics(int index) = 0;
  // Full path of the running program file.
  virtual std::string ModuleFileName() = 0;
  // The desktop window's rectangle, in screen pixels.
  virtual Rect DesktopRect() = 0;
};
