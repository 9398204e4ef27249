#pragma once
// The hotspots a menu holds in the settings file, as the editor shows and
// amends them.
#include <string>
#include <vector>

#include "base/geometry.h"
#include "common/project_settings.h"

struct StoredHotspot {
  int number = 0;
  Rect rect;  // as stored, corners in the order stored
  std::string action;
  std::string quit;
};

// Every key of the menu's "Rectangles%d" section that is a hotspot number
// (decimal digits, not 0), in the file's order.
std::vector<StoredHotspot> ReadStoredHotspots(ProjectSettings& settings, int menu);
// The highest number among them, 0 when there is none.
int HighestStoredNumber(const std::vector<StoredHotspot>& hotspots);
// The rectangle with left <= right and top <= bottom.
Rect SortedCorners(const Rect& rect);
// "left,top,right,bottom" as stored.
std::string RectangleText(const Rect& rect);
// What the editor writes over a hotspot: its number and a short name of
// its action: the file's name without its folder and parameters, or
// "menu N" for a change to menu N.
std::string HotspotLabel(const StoredHotspot& hotspot);

// The three sections of a menu's hotspots.
std::string RectanglesSection(int menu);
std::string ExecutableSection(int menu);
std::string QuitSection(int menu);
