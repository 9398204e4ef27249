#pragma once
// The settings file of a full project for the benchmarks: 40 menus of 50
// hotspots each, with every other section the programs know.
#include <cstddef>
#include <cstdio>
#include <string>

namespace bench_settings {

constexpr int kMenus = 40;
constexpr int kHotspots = 50;

inline std::string Numbered(const char* prefix, int number) { return prefix + std::to_string(number); }

inline void AddHeader(std::string& file, const char* prefix, int menu) {
  file.append("[").append(prefix).append(std::to_string(menu)).append("]\r\n");
}

inline std::string FullSettingsFile() {
  std::string file;
  char line[160];
  for (int menu = 1; menu <= kMenus; ++menu) {
    AddHeader(file, "Rectangles", menu);
    for (int k = 1; k <= kHotspots; ++k) {
      std::snprintf(line, sizeof line, "%d=%d,%d,%d,%d\r\n", k, k * 7, k * 5, k * 7 + 90, k * 5 + 40);
      file += line;
    }
    AddHeader(file, "Executable", menu);
    for (int k = 1; k <= kHotspots; ++k) {
      if (k % 5 == 0) {
        std::snprintf(line, sizeof line, "%d=_menu%d\r\n", k, k % kMenus + 1);
      } else {
        std::snprintf(line, sizeof line, "%d=programs\\tool%d.exe /open documents\\menu%d-%d.txt\r\n", k, k, menu, k);
      }
      file += line;
    }
    AddHeader(file, "QuitAfterExecute", menu);
    for (int k = 1; k <= kHotspots; ++k) file += std::to_string(k) + (k % 3 == 0 ? "=TRUE\r\n" : "=FALSE\r\n");
    AddHeader(file, "AviFileName", menu);
    std::snprintf(line, sizeof line, "1=clips\\menu%d.avi\r\n", menu);
    file += line;
  }
  file +=
      "[PassOverSound]\r\n1=sounds\\pass.wav\r\n"
      "[SelectSound]\r\n1=sounds\\select.wav\r\n"
      "[MenuChangeSound]\r\n1=sounds\\change.wav\r\n"
      "[AviPlayBarOn]\r\n1=FALSE\r\n"
      "[AviAlignment]\r\n1=Center\r\n"
      "[AviSelectStyle]\r\n1=Pause\r\n"
      "[General]\r\nTitle=Benchmark project\r\n"
      "[Debug]\r\nLogging=FALSE\r\n";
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
