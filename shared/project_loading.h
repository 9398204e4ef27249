#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/geometry.h"
#include "base/window_placement.h"
#include "common/project_format.h"
#include "common/project_settings.h"

// The player's reading of a project's settings into fixed tables (its
// pictures: menu_picture_reads.h). Shared with the project checker, so that
// both read a project the same way.

constexpr int kHotspotCount = kMenuCount * kHotspotsPerMenu;
// Slot m - 1 holds menu m's normal picture, slot m + 39 its highlighted one.
constexpr int kImageSlotCount = 2 * kMenuCount;

// Position k (1..50) of menu m (1..40) in the tables of 2000 entries.
constexpr int HotspotIndex(int menu, int position) { return (menu - 1) * kHotspotsPerMenu + (position - 1); }
constexpr int NormalSlot(int menu) { return menu - 1; }
constexpr int HighlightSlot(int menu) { return menu + kMenuCount - 1; }
constexpr bool IsMenuNumber(int menu) { return menu >= 1 && menu <= kMenuCount; }

// The words of common/project_format.h's tables; any other word falls back
// to Center, Pause and TopLeft. Only "FALSE" keeps Enter and Esc from
// ending the player.
int ParseVideoAlignment(const std::string& text);
int ParseVideoStopStyle(const std::string& text);
WindowPlacement ParseWindowPlacement(const std::string& text);
bool ParseKeysEndPlayer(const std::string& text);
// [IdleReturn]'s number as written, without the limit (a number too long to
// hold reads as the largest one); none when the text is not a whole number.
std::optional<std::uint64_t> IdleReturnNumber(const std::string& text);
// The seconds the player waits, 1 to kIdleReturnLongestSeconds; 0 for never.
int ParseIdleReturn(const std::string& text);

struct PlayerProject {
  std::array<std::string, kMenuCount> videoFiles;
  std::string passOverSound;
  std::string selectSound;
  std::string menuChangeSound;
  std::array<std::string, kHotspotCount> hotspotActions;
  std::array<std::string, kHotspotCount> quitAfterExecute;
  // Rectangle texts of the menu being read; working storage of the loading.
  std::array<std::string, kHotspotsPerMenu> hotspotRectTexts;
  std::array<Rect, kHotspotCount> hotspotRects{};
  std::string windowTitle;
  bool videoPlayBar = false;
  int videoAlignment = AlignCenter;
  int videoStopStyle = PauseVideo;
  bool debugLogging = false;
  WindowPlacement windowPlacement = WindowPlacement::TopLeft;
  bool keysEndPlayer = true;
  int idleReturnSeconds = 0;  // 0: the player never goes back by itself
};

// Reads the hotspots, actions, quit texts and video names of menus 1 to
// highlightCount + 1 (never beyond 40; menu 1 always), then the sounds, the
// video options, the title, the debug switch and the kiosk settings, all
// from one parse of the file as it is at the call. Menus not read keep what
// the project held.
void ReadProjectSettings(ProjectSettings& settings, int highlightCount, PlayerProject& project);
