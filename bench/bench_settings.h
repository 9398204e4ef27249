#pragma once
// The settings file of a full project for the benchmarks: 40 menus of 50
// hotspots each, with every other section the programs know.
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>

#include "bench/profile_lines.h"
#include "common/project_format.h"

namespace bench_settings {

constexpr int kMenus = kMenuCount;
constexpr int kHotspots = kHotspotsPerMenu;

inline void AddHeader(std::string& file, const char* kind, int menu) { file += SectionLine(MenuSection(kind, menu)); }

inline std::string FullSettingsFile() {
  std::string file;
  char line[160];
  for (int menu = 1; menu <= kMenus; ++menu) {
    AddHeader(file, kRectanglesSection, menu);
    for (int k = 1; k <= kHotspots; ++k) {
      std::snprintf(line, sizeof line, "%d,%d,%d,%d", k * 7, k * 5, k * 7 + 90, k * 5 + 40);
      file += KeyLine(PositionKey(k), line);
    }
    AddHeader(file, kExecutableSection, menu);
    for (int k = 1; k <= kHotspots; ++k) {
      std::snprintf(line, sizeof line, "programs\\tool%d.exe /open documents\\menu%d-%d.txt", k, menu, k);
      file += KeyLine(PositionKey(k), k % 5 == 0 ? GoToMenuAction(k % kMenus + 1) : std::string(line));
    }
    AddHeader(file, kQuitAfterExecuteSection, menu);
    for (int k = 1; k <= kHotspots; ++k) file += KeyLine(PositionKey(k), StoredFlag(k % 3 == 0));
    AddHeader(file, kAviFileNameSection, menu);
    file += KeyLine(kValueKey, "clips\\menu" + std::to_string(menu) + ".avi");
  }
  for (const auto& [section, value] : {std::pair{kPassOverSoundSection, "sounds\\pass.wav"},
                                       {kSelectSoundSection, "sounds\\select.wav"},
                                       {kMenuChangeSoundSection, "sounds\\change.wav"},
                                       {kAviPlayBarOnSection, kFalseWord},
                                       {kAviAlignmentSection, StoredWord(kVideoAlignmentWords, AlignCenter)},
                                       {kAviSelectStyleSection, StoredWord(kVideoStopStyleWords, PauseVideo)}})
    file += SectionLine(section) + KeyLine(kValueKey, value);
  file += SectionLine(kGeneralSection) + KeyLine(kTitleKey, "Benchmark project");
  file += SectionLine(kDebugSection) + KeyLine(kLoggingKey, kFalseWord);
  return file;
}

// The full project's file grown to about `size` bytes with sections of
// notes written by hand (100 keys each), as a project that has been edited
// for years may carry; the player never reads them.
inline std::string LargeSettingsFile(std::size_t size) {
  std::string file = FullSettingsFile();
  char line[160];
  for (int section = 1; file.size() < size; ++section) {
    file += "[Notes" + std::to_string(section) + "]\r\n";
    for (int key = 1; key <= 100 && file.size() < size; ++key) {
      std::snprintf(line, sizeof line, "note%d=checked on machine %d, see the log of %d for what changed\r\n", key,
                    section, key);
      file += line;
    }
  }
  return file;
}

}  // namespace bench_settings
